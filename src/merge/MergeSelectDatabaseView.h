#pragma once

#include "merge/MergeContentView.h"

#include <QUrl>

class QComboBox;

// The list page: another database of the user's list, never the open one (neither by path,
// even through a link, nor by identifier). The choice survives changes of the list.
class MergeSelectDatabaseView : public MergeContentView
{
    Q_OBJECT
public:
    MergeSelectDatabaseView(const QRect &frame, MergeController *mergeController, QWidget *parent = nullptr);

    QUrl fileURL() const { return m_fileURL; }
    void setFileURL(const QUrl &url);
    void databasesChangedNotification();
    void selectedDatabase(int index);
    void useSelectedFileURL();
    QComboBox *databasePopUpButton() const { return m_popUp; }
    QLabel *databaseImageView() const { return m_image; }

    QList<QPushButton *> rightAlignedBottomButtons() override;
    void teardown() override;

private:
    QUrl m_fileURL;
    QComboBox *m_popUp = nullptr;
    QLabel *m_image = nullptr;
    QPushButton *m_okButton = nullptr;
};
