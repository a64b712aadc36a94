#include "app/RepairProgress.h"

#include <QApplication>
#include <QProgressDialog>

#include "app/localize/LocalizedTexts.h"

RepairProgress::RepairProgress(const QString& documentName)
    : m_documentName(documentName)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(kDialogDelayMilliseconds);
    QObject::connect(&m_delay, &QTimer::timeout, [this] { showDialog(); });
    resume();
}

RepairProgress::~RepairProgress()
{
    pause();
    delete m_dialog;
}

void RepairProgress::pause()
{
    m_delay.stop();
    if (m_dialog) {
        m_dialog->hide();
    }
    if (m_busyCursor) {
        QApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
}

void RepairProgress::resume()
{
    if (cancelled()) {
        return;
    }
    if (!m_busyCursor) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_busyCursor = true;
    }
    m_delay.start();
}

void RepairProgress::showDialog()
{
    if (!m_dialog) {
        // A range of 0 to 0: a busy bar, as the work's steps take unequal
        // times that no percentage would tell truly.
        // Qt's own Cancel button, in the language of Qt's translations.
        m_dialog = new QProgressDialog;
        m_dialog->setLabelText(Localize::Repairing_document(m_documentName));
        // Named in the window list and the title bar by what it waits for.
        m_dialog->setWindowTitle(m_dialog->labelText());
        m_dialog->setRange(0, 0);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        QObject::connect(m_dialog, &QProgressDialog::canceled, [this] {
            m_cancelled.store(true, std::memory_order_relaxed);
            // The work stops at its next step; until then the busy cursor
            // says it is not over.
            m_dialog->hide();
        });
    }
    m_dialog->show();
}
