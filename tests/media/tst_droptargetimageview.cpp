// The image well: which drags it accepts, what it offers its delegate, and that the picture it
// shows is the one the delegate set.

#include "media/DropTargetImageView.h"

#include "support/TestSupport.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Notes every offer before deciding on it, so refused files and data are recorded too. When it
// takes something it sets the picture on the view itself, and the return value tells the view that
// it did.
class RecordingDelegate : public DropTargetImageViewDelegate
{
public:
    QStringList takesFiles; // file names the delegate takes
    bool takesData = true;
    QStringList offeredFiles;
    QList<QByteArray> offeredData;

    bool dropTargetImageViewWantsToSetImageFromFilePath(DropTargetImageView *view, const QString &path) override
    {
        offeredFiles << QFileInfo(path).fileName();
        // Compared by name alone, so a test need not know the temporary directory.
        const bool take = takesFiles.contains(QFileInfo(path).fileName());
        if (take)
            view->setPixmap(QPixmap::fromImage(QImage(path)));
        return take;
    }
    bool dropTargetImageViewWantsToSetImageFromData(DropTargetImageView *view, const QByteArray &data) override
    {
        offeredData << data;
        if (takesData)
            view->setPixmap(QPixmap::fromImage(QImage::fromData(data)));
        return takesData;
    }
};

} // namespace

// No window is shown. The events are sent straight to the view, so the tests need no real drag.
class TestDropTargetImageView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writing under a name used before replaces the old contents, as happens with a.png in several
    // rows. The file is closed when f goes out of scope, so its data is on disk before a view
    // looks at it.
    QString file(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        [&] {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        }();
        return path;
    }
    // Enters and drops like the window system does; answers whether the drag was accepted
    // and, when it was, whether the drop was.
    static std::pair<bool, bool> dragAndDrop(DropTargetImageView &view, QMimeData *mime)
    {
        const QPoint centre = view.rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &enter);
        // As with a real drag, no drop follows a refused entry. The second value is then false
        // without having been tried.
        if (!enter.isAccepted())
            return {false, false};
        QDropEvent drop(QPointF(centre), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &drop);
        return {true, drop.isAccepted()};
    }

private slots:
    // The endings are accepted in any mix of capitals. One unsuitable file is enough to refuse the
    // whole drag.
    void whichFilesAreAccepted_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("png") << QStringList{"a.png"} << true;
        QTest::newRow("camera JPG") << QStringList{"IMG_1.JPG"} << true;
        QTest::newRow("Jpeg") << QStringList{"b.Jpeg"} << true;
        QTest::newRow("PNG") << QStringList{"c.PNG"} << true;
        // The name would do, but the file has no bytes.
        QTest::newRow("empty jpeg") << QStringList{"empty.jpeg"} << false;
        QTest::newRow("one gif among two") << QStringList{"a.png", "d.gif"} << false;
        QTest::newRow("two accepted") << QStringList{"a.png", "IMG_1.JPG"} << true;
    }
    void whichFilesAreAccepted()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, accepted);
        // Every file not named "empty" gets these same bytes, d.gif included, so that row is
        // refused for its name and not its contents.
        const QByteArray png = TestSupport::encodedPlainImage(QSize(10, 10), "PNG");
        QList<QUrl> urls;
        for (const QString &name : names)
            urls << QUrl::fromLocalFile(file(name, name.startsWith(u"empty") ? QByteArray() : png));
        DropTargetImageView view;
        view.resize(64, 64);
        RecordingDelegate delegate;
        view.setDropTargetImageViewDelegate(&delegate);
        QMimeData mime;
        mime.setUrls(urls);
        // The delegate takes no files in this test, so just the answer to the entry is compared
        // and not that to the drop.
        QCOMPARE(dragAndDrop(view, &mime).first, accepted);
        // A refused drag must not reach the delegate at all.
        if (!accepted)
            QVERIFY(delegate.offeredFiles.isEmpty());
    }

    void everyFileIsOfferedThenTheData()
    {
        const QByteArray png = TestSupport::encodedPlainImage(QSize(12, 8), "PNG");
        DropTargetImageView view;
        view.resize(64, 64);
        RecordingDelegate delegate;
        view.setDropTargetImageViewDelegate(&delegate);

        // The delegate takes the first; the second is offered all the same.
        delegate.takesFiles = {"first.png"};
        QMimeData two;
        two.setUrls({QUrl::fromLocalFile(file("first.png", png)), QUrl::fromLocalFile(file("second.JPG", png))});
        QCOMPARE(dragAndDrop(view, &two), std::make_pair(true, true));
        // Both names are there, in the order of the URLs, although the first had already been
        // taken.
        QCOMPARE(delegate.offeredFiles, (QStringList{"first.png", "second.JPG"}));
        QVERIFY(delegate.offeredData.isEmpty());
        QCOMPARE(view.pixmap().size(), QSize(12, 8));

        // Files refused, picture data beside them: the data comes next.
        delegate.offeredFiles.clear();
        // With an empty list the delegate refuses every file, while takesData is still true from
        // the start.
        delegate.takesFiles.clear();
        QImage red(20, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QMimeData both;
        both.setUrls({QUrl::fromLocalFile(file("refused.png", png))});
        both.setImageData(red);
        QCOMPARE(dragAndDrop(view, &both), std::make_pair(true, true));
        QCOMPARE(delegate.offeredFiles, QStringList{"refused.png"});
        QCOMPARE(delegate.offeredData.size(), 1);
        // The picture went in as a QImage and reaches the delegate as encoded bytes. Decoding them
        // has to give the same 20 by 30 size.
        QCOMPARE(QImage::fromData(delegate.offeredData.first()).size(), QSize(20, 30));
        // The well shows what the delegate set, nothing of its own.
        QCOMPARE(view.pixmap().size(), QSize(20, 30));

        // A delegate that takes nothing leaves the well as it was and refuses the drop.
        delegate.takesData = false;
        QMimeData data;
        data.setImageData(QImage(5, 5, QImage::Format_RGB32));
        // The entry is accepted because the drag does carry a picture. Whether the drop succeeds
        // is up to the delegate, so the pair is true and then false.
        QCOMPARE(dragAndDrop(view, &data), std::make_pair(true, false));
        // Still the size of the red picture from the step before, not the 5 by 5 just dropped.
        QCOMPARE(view.pixmap().size(), QSize(20, 30));
    }

    // Text brings neither files nor picture data, so the drag is turned away on entry and no drop
    // is sent.
    void plainTextIsRefused()
    {
        DropTargetImageView view;
        RecordingDelegate delegate;
        view.setDropTargetImageViewDelegate(&delegate);
        QMimeData text;
        text.setText(QStringLiteral("hello"));
        QCOMPARE(dragAndDrop(view, &text).first, false);
    }
};

ALR_TEST_MAIN(TestDropTargetImageView)
#include "tst_droptargetimageview.moc"
