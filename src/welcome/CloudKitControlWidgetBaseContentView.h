#pragma once

#include <QPointer>
#include <QWidget>

class CloudKitControlWidget;
class QLabel;
class QPushButton;

// The base of the views the cloud control widget shows, one for each state of the database.
// A view builds its content once (buildContentView), takes that content's size and keeps a
// weak link to its widget, which teardown clears.
class CloudKitControlWidgetBaseContentView : public QWidget
{
    Q_OBJECT
public:
    explicit CloudKitControlWidgetBaseContentView(CloudKitControlWidget *widget);
    ~CloudKitControlWidgetBaseContentView() override;

    // Builds the content; called once by the widget right after construction.
    void loadContent();
    virtual QString nibName() const { return QString::fromLatin1(metaObject()->className()); }
    virtual void teardown();

    CloudKitControlWidget *widget() const;
    QWidget *contentView() const { return m_contentView; }

protected:
    virtual QWidget *buildContentView() = 0;
    // Pieces shared by the views: the logo, a wrapped text and a button.
    static QLabel *logoLabel(const QString &imageName, int side, QWidget *parent);
    static QLabel *textLabel(const QString &text, QWidget *parent, bool headline = false);
    static QPushButton *button(const QString &title, QWidget *parent);
    // A column of the logo, a headline, a text and optionally one button (answered through
    // buttonOut), as the simple views show.
    static QWidget *messageContent(const QString &logoName, const QString &headline, const QString &text,
                                   const QString &buttonTitle = QString(), QPushButton **buttonOut = nullptr);

private:
    QPointer<CloudKitControlWidget> m_widget;
    QPointer<QWidget> m_contentView;
    bool m_tornDown = false;
};
