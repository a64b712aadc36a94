// A program of its own that drags files onto another, as a file manager does:
// a small window which, when a mouse button is pressed in it, starts a drag
// of text/uri-list holding a file:// URL for each argument. The test moves
// the pointer and releases the button with xdotool, so the drop goes through
// the platform's real drag-and-drop protocol (XDND on X11) to whatever
// window is under the pointer.
//
// Prints "ready" once its window is up, and "drag ended: taken" or "drag
// ended: refused" when the drag is over; ends then. As KDE's file manager
// is, it is a Qt program; drag_source.py is GTK's, as GNOME's is.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace
{
    class DragSource : public QWidget
    {
    public:
        explicit DragSource(QList<QUrl> urls)
            : m_urls(std::move(urls))
        {
            setWindowTitle(QStringLiteral("Drag source"));
            resize(120, 80);
        }

    protected:
        void showEvent(QShowEvent*) override
        {
            std::puts("ready");
            std::fflush(stdout);
        }

        void mousePressEvent(QMouseEvent*) override
        {
            auto* mimeData = new QMimeData;
            mimeData->setUrls(m_urls);
            auto* drag = new QDrag(this);
            drag->setMimeData(mimeData);
            const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
            std::printf("drag ended: %s\n", action == Qt::IgnoreAction ? "refused" : "taken");
            std::fflush(stdout);
            QApplication::quit();
        }

    private:
        QList<QUrl> m_urls;
    };
} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QList<QUrl> urls;
    for (const QString& path : QApplication::arguments().mid(1)) {
        urls << QUrl::fromLocalFile(path);
    }
    DragSource source(urls);
    source.move(0, 0);
    source.show();
    return QApplication::exec();
}
