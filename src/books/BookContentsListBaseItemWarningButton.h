#pragma once

#include <QPushButton>

// The warning sign of a row: it holds the key of the item's first warning, shows its text as
// tool tip and explains it when clicked.
class BookContentsListBaseItemWarningButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BookContentsListBaseItemWarningButton(QWidget *parent = nullptr);

    QString warningKey() const { return m_warningKey; }
    void setWarningKey(const QString &key);
    int backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(int style);
    int neededWidthForHeight(int height) const { return height; }
    static QImage buttonIconForBackgroundStyle(int style, const QSize &size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_warningKey;
    int m_backgroundStyle = 0;
};
