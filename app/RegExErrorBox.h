// Shows the pattern helpers' error messages ("RegEx Error: " and the
// engine's text) in a modal warning box, the way the application tells the
// user of every failure.

#ifndef QUILLMEND_APP_REGEXERRORBOX_H
#define QUILLMEND_APP_REGEXERRORBOX_H

#include "repair/regex_helpers.h"

class RegExErrorBox : public repair::MessageSink
{
public:
    void ShowMessage(const std::string& text) override;
};

#endif // QUILLMEND_APP_REGEXERRORBOX_H
