// The About window shown where the platform has no standard About panel:
// the application's name over the panel's texts ("Version", "Copyright"),
// one row each, and a Close button.

#ifndef QUILLMEND_APP_ABOUTDIALOG_H
#define QUILLMEND_APP_ABOUTDIALOG_H

#include <QDialog>

#include "app/AboutPanel.h"

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(const AboutOptions& options, QWidget* parent = nullptr);
};

#endif // QUILLMEND_APP_ABOUTDIALOG_H
