/*
 * Declares the page that pairs a media folder with the database being imported; its two answers
 * differ only in whether the folder's URL is empty.
 */
#pragma once

#include "merge/MergeContentView.h"

#include <QUrl>

class MergeControllerDatabase;
class MergeSelectFileURLDropFileView;

// After a GEDCOM file: the folder of the media files it names, or Skip for none.
class MergeSelectGedcomMediaFolderURLView : public MergeContentView
{
    Q_OBJECT
public:
    MergeSelectGedcomMediaFolderURLView(const QRect &frame, MergeController *mergeController,
                                        MergeControllerDatabase *database, QWidget *parent = nullptr);

    QUrl fileURL() const { return m_fileURL; }
    void setFileURL(const QUrl &url);
    void openSelectFileSheet();
    void useSelectedFileURL();
    void skipMediaImport();
    MergeSelectFileURLDropFileView *dropFileView() const { return m_dropFileView; }

    QList<QPushButton *> rightAlignedBottomButtons() override;

private:
    // Only handed back to the controller with the answer. The page doesn't use or delete it.
    MergeControllerDatabase *m_database;
    QUrl m_fileURL;
    MergeSelectFileURLDropFileView *m_dropFileView = nullptr;
    QLabel *m_fileName = nullptr;
    // Null until the first rightAlignedBottomButtons(), as is m_skipButton.
    QPushButton *m_useButton = nullptr;
    QPushButton *m_skipButton = nullptr;
};
