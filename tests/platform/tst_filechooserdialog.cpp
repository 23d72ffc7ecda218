/*
 * Drives the file chooser as a user would, with typed names, Return, mouse clicks and Escape, in a
 * temporary folder made for each run. Each test sets up the dialog, shows it in that folder, waits
 * for the listing, acts, and then checks whether the panel closed and which path it reports.
 * Between them they cover choosing or creating a folder, choosing a package folder as if it were a
 * file, and entering an ordinary folder. Listing and closing are polled, because they may finish
 * only after events have been processed.
 */
#include "support/TestSupport.h"

#include "platform/widgets/FileChooserDialog.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

// The open panel where a folder is the answer: typed into its name field and confirmed with
// Return or the accept button, as a user does.
class TestFileChooserDialog : public QObject
{
    Q_OBJECT

    static QLineEdit *nameField(FileChooserDialog &dialog)
    {
        // Found by object name, so this depends on the dialog being built from Qt widgets. The
        // answer is null if no child has that name.
        return dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    }
    static QPushButton *acceptButton(FileChooserDialog &dialog)
    {
        auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        // Relies on the accept button being the first one the box lists.
        return box ? qobject_cast<QPushButton *>(box->buttons().first()) : nullptr;
    }
    // Shows the panel in the folder and waits until the folder's entries are listed.
    static void showIn(FileChooserDialog &dialog, const QString &folder, int entries)
    {
        dialog.setDirectory(folder);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *model = dialog.findChild<QFileSystemModel *>();
        QVERIFY(model);
        // QFileSystemModel reads folders in the background, so the row count is polled. The
        // expected number must match what the dialog's filters let through.
        QTRY_COMPARE(model->rowCount(model->index(folder)), entries);
    }

private slots:
    void chooseOrMakeFolder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pressReturn");
        QTest::addColumn<QString>("expected"); // relative to the shown folder
        QTest::newRow("existing folder, Return") << "Earlier Export" << true << "Earlier Export";
        QTest::newRow("existing folder, button") << "Earlier Export" << false << "Earlier Export";
        QTest::newRow("new folder is made") << "My Website" << true << "My Website";
        QTest::newRow("nothing typed: the shown folder") << "" << false << "";
    }
    void chooseOrMakeFolder()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pressReturn);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("Earlier Export")));
        // A file inside the existing folder serves as a witness: if the folder were replaced or
        // emptied, the file would be gone at the end.
        QFile marker(root.filePath(QStringLiteral("Earlier Export/index.html")));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();

        FileChooserDialog dialog;
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        // Needed for the "My Website" row, whose folder does not exist beforehand.
        dialog.setCreatesTypedFolder(true);
        showIn(dialog, root.path(), 1);
        QLineEdit *field = nameField(dialog);
        QVERIFY(field);
        // Clears any name already in the field, so that the typed text alone decides.
        field->clear();
        QTest::keyClicks(field, typed);
        if (pressReturn)
            QTest::keyClick(field, Qt::Key_Return);
        else
            QTest::mouseClick(acceptButton(dialog), Qt::LeftButton);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // An empty expected name stands for the shown folder itself.
        const QString path = expected.isEmpty() ? QDir(root.path()).absolutePath()
                                                : QDir(root.path()).absoluteFilePath(expected);
        // Both sides are cleaned so that a trailing or doubled slash makes no difference.
        QCOMPARE(QDir::cleanPath(dialog.chosenPath()), QDir::cleanPath(path));
        // For the new name this shows that the dialog really made the folder, since nothing in the
        // test does.
        QVERIFY(QFileInfo(path).isDir());
        // The earlier export was chosen, not entered or emptied.
        QVERIFY(QFileInfo::exists(root.filePath(QStringLiteral("Earlier Export/index.html"))));
    }

    void packageIsChosenNotEntered_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("typed and Open") << false;
        QTest::newRow("double click in the list") << true;
    }
    // A package is a folder on disk, yet in ExistingFile mode it has to be accepted as the answer,
    // whether it is typed or double-clicked.
    void packageIsChosenNotEntered()
    {
        QFETCH(bool, doubleClick);
        QTemporaryDir root;
        // Makes the package together with a folder inside it. The shown folder therefore has one
        // entry, which is the count passed to showIn.
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Family.alrpkg/Media")));
        FileChooserDialog dialog;
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(QStringLiteral("Databases (*.alrpkg)"));
        dialog.setPackageExtensions({QStringLiteral("alrpkg")});
        showIn(dialog, root.path(), 1);
        if (doubleClick) {
            auto *list = dialog.findChild<QAbstractItemView *>(QStringLiteral("listView"));
            QVERIFY(list && list->model());
            QModelIndex item;
            // The index comes from the view's own model and root, as the view may use another
            // model than the file system one. The assignment is repeated on each try until the row
            // exists.
            QTRY_VERIFY((item = list->model()->index(0, 0, list->rootIndex())).isValid());
            const QRect rect = list->visualRect(item);
            // visualRect gives viewport coordinates, so the clicks go to the viewport and not to
            // the list widget.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        } else {
            QTest::keyClicks(nameField(dialog), QStringLiteral("Family.alrpkg"));
            QTest::keyClick(nameField(dialog), Qt::Key_Return);
        }
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenPath(), QDir(root.path()).absoluteFilePath(QStringLiteral("Family.alrpkg")));
    }

    // The counterpart to the package test: "Trees" lacks the package extension, so Return moves
    // into it and the panel stays open.
    void ordinaryFolderIsEnteredAndCancelAnswersNothing()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("Trees")));
        FileChooserDialog dialog;
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setPackageExtensions({QStringLiteral("alrpkg")});
        showIn(dialog, root.path(), 1);
        QTest::keyClicks(nameField(dialog), QStringLiteral("Trees"));
        QTest::keyClick(nameField(dialog), Qt::Key_Return);
        QTRY_COMPARE(QDir::cleanPath(dialog.directory().absolutePath()),
                     QDir::cleanPath(QDir(root.path()).absoluteFilePath(QStringLiteral("Trees"))));
        QVERIFY(dialog.isVisible());
        // Escape rejects the dialog. The path must then be empty, although a folder was entered
        // before.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
        QVERIFY(dialog.chosenPath().isEmpty());
    }
};

ALR_TEST_MAIN(TestFileChooserDialog)
#include "tst_filechooserdialog.moc"
