/*
 * Asks for the folder that holds a GEDCOM file's media and answers the merge controller with that
 * folder or with an empty URL. Dropped and chosen folders both end in setFileURL(), which updates
 * the well, the name and the use button. Both answers go through the same controller call,
 * together with the database given at construction.
 */
#include "MergeSelectGedcomMediaFolderURLView.h"

#include "merge/MergeSelectFileURLDropFileView.h"

#include "core/merge/MergeController.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

MergeSelectGedcomMediaFolderURLView::MergeSelectGedcomMediaFolderURLView(const QRect &frame,
                                                                         MergeController *mergeController,
                                                                         MergeControllerDatabase *database,
                                                                         QWidget *parent)
    : MergeContentView(frame, mergeController, parent)
    , m_database(database)
{
    const auto column = MergeSelectFileURLDropFileView::makeColumn(
        this, text(QStringLiteral("_Merge_SelectFileURLView_ChooseButton")));
    m_dropFileView = column.well;
    // Makes the well test for an existing folder instead of an extension, so no extension list is
    // set.
    m_dropFileView->setOnlyAllowFolders(true);
    m_fileName = column.fileName;
    connect(column.chooseButton, &QPushButton::clicked, this, &MergeSelectGedcomMediaFolderURLView::openSelectFileSheet);
    QWidget *content = column.content;
    buildStandardLayout(content);
    headerLabel()->setText(text(QStringLiteral("_Merge_SelectGedcomMediaFolderURLView_HeaderText")));
    descriptionLabel()->setText(text(QStringLiteral("_Merge_SelectGedcomMediaFolderURLView_Description")));
    m_dropFileView->setFileURLChangedHandler([this](const QUrl &url) { setFileURL(url); });
}

QList<QPushButton *> MergeSelectGedcomMediaFolderURLView::rightAlignedBottomButtons()
{
    // Both buttons are built together on the first call, so one null check covers the two. Only
    // the use button depends on a folder; skipping is possible from the start.
    if (!m_useButton) {
        m_useButton = bottomButtonWithTitle(text(QStringLiteral("_Merge_SelectGedcomMediaFolderURL_ButtonText")),
                                            [this] { useSelectedFileURL(); });
        m_useButton->setEnabled(!m_fileURL.isEmpty());
        m_skipButton = bottomButtonWithTitle(text(QStringLiteral("_Merge_SkipMediaImport_ButtonText")),
                                             [this] { skipMediaImport(); });
    }
    return {m_useButton, m_skipButton};
}

void MergeSelectGedcomMediaFolderURLView::setFileURL(const QUrl &url)
{
    m_fileURL = url;
    // A new URL makes the well call its handler and so this method once more. The well ignores a
    // URL it already holds, which ends the loop.
    m_dropFileView->setFileURL(url);
    m_fileName->setText(url.isEmpty() ? QString() : QFileInfo(url.toLocalFile()).fileName());
    if (m_useButton)
        m_useButton->setEnabled(!url.isEmpty());
}

void MergeSelectGedcomMediaFolderURLView::openSelectFileSheet()
{
    auto *dialog = new QFileDialog(window());
    dialog->setFileMode(QFileDialog::Directory);
    // Files are left out of the panel, as only a folder can be the answer.
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<MergeSelectGedcomMediaFolderURLView> self(this);
    connect(dialog, &QFileDialog::fileSelected, this, [self](const QString &folder) {
        if (self && !folder.isEmpty())
            self->setFileURL(QUrl::fromLocalFile(folder));
    });
    dialog->open();
}

// Expects rightAlignedBottomButtons() to have run, as the button is created there; the same holds
// for skipMediaImport(). The button goes off before the controller is told, so one click gives one
// answer.
void MergeSelectGedcomMediaFolderURLView::useSelectedFileURL()
{
    if (m_fileURL.isEmpty() || !mergeController())
        return;
    m_useButton->setEnabled(false);
    mergeController()->delegateDidSelectMediaFolderURLForGedcomImport(m_fileURL, m_database);
}

void MergeSelectGedcomMediaFolderURLView::skipMediaImport()
{
    if (!mergeController())
        return;
    m_skipButton->setEnabled(false);
    // The empty URL tells the controller that there is no media folder; the database is the same
    // as in the other answer.
    mergeController()->delegateDidSelectMediaFolderURLForGedcomImport(QUrl(), m_database);
}
