#pragma once

#include <QWidget>

// The service's logo (a template image), drawn in the text colour of the appearance and
// scaled to fit the view, centred.
class FamilySearchLogoView : public QWidget
{
    Q_OBJECT
public:
    explicit FamilySearchLogoView(QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(284, 71); }

protected:
    void paintEvent(QPaintEvent *event) override;
};
