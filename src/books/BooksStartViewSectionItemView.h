#pragma once

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class BooksStartViewSectionView;
class QTimer;
class SavedBook;

// One item of a start-view section: a thumbnail fitted into its box with a shadow, the title
// and a second line below it.
class BooksStartViewSectionItemView : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize ItemSize{200, 240};
    static constexpr double AdditionalInformationHeight = 15;
    static constexpr double TitleHeight = 20;
    static constexpr double VerticalSpacing = 10;
    static constexpr double Inset = 2;
    static inline const QString PlaceholderImageName = QStringLiteral("BooksStartViewSectionItemViewPlaceholder");

    explicit BooksStartViewSectionItemView(QWidget *parent = nullptr);

    static QSize itemSize() { return ItemSize; }
    // The box the thumbnail is fitted into.
    QSizeF sizeForImage() const;
    // Where the image of that size is drawn: fitted into the box, keeping its proportions.
    QRectF imageRectForImageSize(const QSizeF &imageSize) const;
    virtual QImage thumbnail();
    virtual QString title() const { return m_title; }
    virtual QString additionalInformation() const { return QString(); }
    // The image drawn: the thumbnail, or the placeholder when there is none.
    QImage imageToDraw();

    BooksStartViewSectionView *sectionView() const;
    void setSectionView(BooksStartViewSectionView *view);
    double shadowBlurRadius() const { return m_shadowBlurRadius; }
    bool isSelectedItem() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    double m_shadowBlurRadius = 2;
    QImage m_cachedThumbnail;
    QString m_title;

private:
    QPointer<QWidget> m_sectionView;
};

// A saved book: its title and the date it was stored; a double click opens it and its menu
// opens, duplicates or deletes it.
class BooksStartViewSectionBookItemView : public BooksStartViewSectionItemView
{
    Q_OBJECT
public:
    explicit BooksStartViewSectionBookItemView(SavedBook *savedBook, QWidget *parent = nullptr);

    SavedBook *savedBook() const;
    void setSavedBook(SavedBook *savedBook);
    QString title() const override;
    QString additionalInformation() const override;
    QImage thumbnail() override;
    void openBook();
    void duplicateBook();
    void deleteBook();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QString m_savedBookID;
    QPointer<QObject> m_context;
};

// A book template: clicking starts a new book from it (after the double-click interval, or at
// once on a double click, once either way); moving across it steps through its pictures.
class BooksStartViewSectionBookTemplateItemView : public BooksStartViewSectionItemView
{
    Q_OBJECT
public:
    explicit BooksStartViewSectionBookTemplateItemView(const QString &templateClassName, QWidget *parent = nullptr);
    ~BooksStartViewSectionBookTemplateItemView() override;

    QString templateClassName() const { return m_templateClassName; }
    void setTemplateClassName(const QString &className);
    QStringList templateThumbnailNames() const { return m_templateThumbnailNames; }
    int currentIndex() const { return m_currentIndex; }
    QString title() const override;
    QImage thumbnail() override;
    // The picture under the pointer at x (in the item).
    void updateIndexForPosition(double x);
    void delayedCallDelegateForSelectionOfTemplate();
    bool isSelectionPending() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_templateClassName;
    QStringList m_templateThumbnailNames;
    int m_currentIndex = 0;
    QTimer *m_selectionTimer = nullptr;
};
