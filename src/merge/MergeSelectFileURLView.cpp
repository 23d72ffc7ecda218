/*
 * Lets the user give a package or GEDCOM file, by drop or by panel, and passes it to the merge
 * controller. Both ways meet in setFileURL(), which keeps page and well on the same URL, tests for
 * migration and sets m_hasFile. That flag, not the URL, decides whether OK works, since a package
 * that needs conversion stays visible with its URL set.
 */
#include "MergeSelectFileURLView.h"

#include "merge/MergeSelectFileURLDropFileView.h"

#include "core/database/DatabaseConverter.h"
#include "core/merge/MergeController.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

MergeSelectFileURLView::MergeSelectFileURLView(const QRect &frame, MergeController *mergeController,
                                               QWidget *parent)
    : MergeContentView(frame, mergeController, parent)
{
    const auto column = MergeSelectFileURLDropFileView::makeColumn(
        this, text(QStringLiteral("_Merge_SelectFileURLView_ChooseButton")));
    m_dropFileView = column.well;
    m_fileName = column.fileName;
    connect(column.chooseButton, &QPushButton::clicked, this, &MergeSelectFileURLView::openSelectFileSheet);
    QWidget *content = column.content;
    buildStandardLayout(content);

    // Without a controller the mode is -1: the header stays unset and allowedFileTypes() is empty,
    // so the well accepts nothing.
    const int mode = mergeController ? mergeController->mergeMode() : -1;
    if (mode == MergeController::DatabasePackageMode) {
        headerLabel()->setText(text(QStringLiteral("_Merge_SelectFileURLView_HeaderText_ALRPKG")));
        descriptionLabel()->setText(text(QStringLiteral("_Merge_SelectFileURLView_Description_ALRPKG")));
    } else if (mode == MergeController::GedcomFileMode) {
        headerLabel()->setText(text(QStringLiteral("_Merge_SelectFileURLView_HeaderText_GEDCOM")));
        descriptionLabel()->setText(text(QStringLiteral("_Merge_SelectFileURLView_Description_GEDCOM")));
    }
    // The well gets its list once, here, while the panel asks allowedFileTypes() each time it
    // opens.
    m_dropFileView->setAllowedExtensions(allowedFileTypes());
    m_dropFileView->setFileURLChangedHandler([this](const QUrl &url) { setFileURL(url); });
}

QStringList MergeSelectFileURLView::allowedFileTypes() const
{
    const int mode = mergeController() ? mergeController()->mergeMode() : -1;
    if (mode == MergeController::DatabasePackageMode)
        return {QStringLiteral("alr"), QStringLiteral("alrsql"), QStringLiteral("alrpkg")};
    if (mode == MergeController::GedcomFileMode)
        return {QStringLiteral("ged"), QStringLiteral("gedcom"), QStringLiteral("uged"), QStringLiteral("uged16"),
                QStringLiteral("txt")};
    return {};
}

QList<QPushButton *> MergeSelectFileURLView::rightAlignedBottomButtons()
{
    if (!m_okButton) {
        m_okButton = bottomButtonWithTitle(text(QStringLiteral("_Common_OKButton")), [this] { useSelectedFileURL(); });
        // A file may have been set before the button was built, so its state comes from m_hasFile.
        m_okButton->setEnabled(m_hasFile);
    }
    return {m_okButton};
}

void MergeSelectFileURLView::setFileURL(const QUrl &url)
{
    // An unchanged URL is skipped if it is empty or already usable. One refused before goes on, so
    // choosing the same package again in the panel repeats the migration test.
    if (url == m_fileURL && (url.isEmpty() || m_hasFile == !url.isEmpty()))
        return;
    m_fileURL = url;
    // For a new URL the well calls its handler, which enters this method again. The inner call
    // ends because the well already holds the URL.
    m_dropFileView->setFileURL(url);
    // -1 means that nothing has to be converted. An empty URL takes the same value: it clears the
    // warning but leaves m_hasFile false.
    const int needs = url.isEmpty() ? -1 : DatabaseConverter::checkIfDatabaseAtPathNeedsMigration(url.toLocalFile());
    if (needs == -1) {
        warningLabel()->clear();
        m_hasFile = !url.isEmpty();
    } else {
        warningLabel()->setText(text(QStringLiteral("_Merge_SelectDatabaseView_Warning_Database_Must_Be_Converted")));
        m_hasFile = false;
    }
    if (m_okButton)
        m_okButton->setEnabled(m_hasFile);
    m_fileName->setText(url.isEmpty() ? QString() : QFileInfo(url.toLocalFile()).fileName());
}

void MergeSelectFileURLView::openSelectFileSheet()
{
    auto *dialog = new QFileDialog(window());
    QStringList patterns;
    for (const QString &e : allowedFileTypes())
        patterns << QStringLiteral("*.") + e;
    // The patterns are separated by spaces; a GEDCOM merge gives "*.ged *.gedcom *.uged *.uged16
    // *.txt".
    dialog->setNameFilter(patterns.join(QLatin1Char(' ')));
    if (mergeController() && mergeController()->mergeMode() == MergeController::DatabasePackageMode) {
        // A tree package is a folder: the panel chooses folders and shows the packages among
        // the files; the well's test decides what is taken.
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    // The dialog deletes itself on closing, since open() returns at once and nothing here keeps a
    // pointer to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<MergeSelectFileURLView> self(this);
    connect(dialog, &QFileDialog::fileSelected, this, [self](const QString &file) {
        if (!self || file.isEmpty() || !QFileInfo::exists(file))
            return;
        const QUrl url = QUrl::fromLocalFile(file);
        if (self->m_dropFileView->accepts(url))
            self->setFileURL(url);
    });
    dialog->open();
}

void MergeSelectFileURLView::useSelectedFileURL()
{
    if (!m_hasFile || !mergeController())
        return;
    // Turned off before the controller is told, so that a second click can't send the file again.
    if (m_okButton)
        m_okButton->setEnabled(false);
    mergeController()->delegateDidSelectFileURL(m_fileURL);
}
