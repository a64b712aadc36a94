// The About window shown where the platform has no standard About panel:
// the application's icon and name over the panel's texts, a line each
// (what it does, "Version 1.0.0 (0)", the copyright as it is, the licence,
// and the project's address as a link), and a Close button, which Return,
// Escape and the window's close box also answer.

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
