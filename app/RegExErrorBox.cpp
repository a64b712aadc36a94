/*
 * Passes each text to a modal warning box.
 */
#include "app/RegExErrorBox.h"

#include <QString>

#include "app/MessageBox.h"

void RegExErrorBox::ShowMessage(const std::string& text)
{
    MessageBox::warning(QString::fromStdString(text));
}
