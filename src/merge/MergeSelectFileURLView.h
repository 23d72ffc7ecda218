#pragma once

#include "merge/MergeContentView.h"

#include <QUrl>

class MergeSelectFileURLDropFileView;

// The file page: a database package (mode 0) or a GEDCOM file (mode 1), dropped into the well or
// chosen in an open panel. A package that must be converted first is shown but cannot be taken.
class MergeSelectFileURLView : public MergeContentView
{
    Q_OBJECT
public:
    MergeSelectFileURLView(const QRect &frame, MergeController *mergeController, QWidget *parent = nullptr);

    QUrl fileURL() const { return m_fileURL; }
    void setFileURL(const QUrl &url);
    QStringList allowedFileTypes() const;
    void openSelectFileSheet();
    void useSelectedFileURL();
    MergeSelectFileURLDropFileView *dropFileView() const { return m_dropFileView; }
    QLabel *fileNameTextField() const { return m_fileName; }

    QList<QPushButton *> rightAlignedBottomButtons() override;

private:
    QUrl m_fileURL;
    bool m_hasFile = false;
    MergeSelectFileURLDropFileView *m_dropFileView = nullptr;
    QLabel *m_fileName = nullptr;
    QPushButton *m_okButton = nullptr;
};
