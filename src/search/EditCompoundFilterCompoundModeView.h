#pragma once

#include <QFont>
#include <QMenu>
#include <QPointer>
#include <QWidget>

class EditCompoundFilterView;

// The vertical label of a compound filter's bar ("ALL", "ANY"), read from bottom to top; a
// click pops up the menu that switches the combination.
class EditCompoundFilterCompoundModeView : public QWidget
{
    Q_OBJECT
public:
    explicit EditCompoundFilterCompoundModeView(EditCompoundFilterView *compoundFilterView);

    QString compoundModeString() const { return m_compoundModeString; }
    void setCompoundModeString(const QString &string);
    QFont labelFont() const { return m_font; }
    // The size of the label turned on its side: (text height, text width + 4).
    QSize requiredSizeForWidth(int width) const;
    QMenu *menu() const { return m_menu; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    void popUpMenu();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setupMenu();

    EditCompoundFilterView *m_compoundFilterView;
    QString m_compoundModeString;
    QFont m_font;
    QPointer<QMenu> m_menu;
    bool m_highlighted = false;
};
