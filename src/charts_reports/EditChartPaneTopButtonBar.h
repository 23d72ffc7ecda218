#pragma once

#include "controls/ButtonBar.h"

#include <QPointer>

class EditChartPane;

// The chart editor's bar of editing buttons, under the navigation bar.
class EditChartPaneTopButtonBar : public ButtonBar
{
    Q_OBJECT
public:
    EditChartPaneTopButtonBar(const QRect &frame, EditChartPane *editChartPane, QWidget *parent = nullptr);
    ~EditChartPaneTopButtonBar() override;

    EditChartPane *editChartPane() const;
    void teardown() override;

private:
    QPointer<QObject> m_editChartPane;
};
