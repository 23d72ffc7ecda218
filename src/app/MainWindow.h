#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QRect>

class MyDocument;
class QListWidget;
class QLabel;

// The window of one open database. It shows the tree's name and size until the sidebar and the
// panes move in, keeps its frame per database file, and closing it closes the document.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int MaximumListedPersons = 200;

    explicit MainWindow(MyDocument *document, QWidget *parent = nullptr);
    ~MainWindow() override;

    void teardown();

    MyDocument *document() const { return m_document; }
    // Builds the window's content.
    void initializeContent();
    // Shows the database's name and counts again.
    void updateContent();

    // The frame as kept in the user defaults ("{{x, y}, {w, h}}").
    static QString stringFromRect(const QRect &rect);
    static bool rectFromString(const QString &text, QRect *rect);
    // The frame moved and cut so that it lies on one of the screens present; an empty rectangle
    // when no screen exists.
    static QRect rectClampedToScreens(const QRect &rect);

    // Places the window: the frame kept for the file when there is one (clamped to the
    // screens), else at least 0.7 of the screen's available area, centred.
    void placeWindowForFile(const QString &filePath);
    // Keeps the frame for the file.
    void saveFrameForFile(const QString &filePath) const;

    QLabel *titleLabel() const { return m_titleLabel; }
    // Where panes and fields of the window go until the sidebar and the pane area move in.
    QWidget *contentArea() const { return m_contentArea; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<MyDocument> m_document;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_detailLabel;
    QPointer<QWidget> m_contentArea;
    QPointer<QListWidget> m_personList;
    bool m_closeConfirmed = false;
    bool m_tornDown = false;
};
