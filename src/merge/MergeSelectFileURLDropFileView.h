#pragma once

#include <QIcon>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The drop well of the file and folder pages: takes a dragged file of the allowed extensions
// (or, for folders only, an existing folder), shows its icon, and reports the new file.
class MergeSelectFileURLDropFileView : public QWidget
{
    Q_OBJECT
public:
    explicit MergeSelectFileURLDropFileView(QWidget *parent = nullptr);

    // The middle of the file and folder pages: the well, the file's name under it and a button
    // that opens the panel (its action is the caller's).
    struct Column
    {
        QWidget *content = nullptr;
        MergeSelectFileURLDropFileView *well = nullptr;
        QLabel *fileName = nullptr;
        QPushButton *chooseButton = nullptr;
    };
    static Column makeColumn(QWidget *parent, const QString &chooseTitle);

    QUrl fileURL() const { return m_fileURL; }
    void setFileURL(const QUrl &url);
    QStringList allowedExtensions() const { return m_allowedExtensions; }
    void setAllowedExtensions(const QStringList &extensions);
    bool onlyAllowFolders() const { return m_onlyAllowFolders; }
    void setOnlyAllowFolders(bool on) { m_onlyAllowFolders = on; }
    bool isHighlighted() const { return m_highlight; }
    // Called with every new file (the page's side of the binding).
    void setFileURLChangedHandler(std::function<void(const QUrl &)> handler) { m_changed = std::move(handler); }
    bool accepts(const QUrl &url) const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QUrl m_fileURL;
    QIcon m_icon;
    QStringList m_allowedExtensions;
    bool m_onlyAllowFolders = false;
    bool m_highlight = false;
    std::function<void(const QUrl &)> m_changed;
};
