#pragma once

#include <QLineEdit>

// The text field of the search-and-replace options: the flat frame, the text inset by 3 on
// every side, 30 high.
class SearchAndReplaceSearchField : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int ContentInset = 3;
    static constexpr int FittingHeight = 30;

    explicit SearchAndReplaceSearchField(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    // Shows the field red while its text cannot be used.
    void setShowsInvalidInput(bool invalid);
    bool showsInvalidInput() const { return m_invalid; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_invalid = false;
};
