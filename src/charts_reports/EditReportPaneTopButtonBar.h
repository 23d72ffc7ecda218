#pragma once

#include "controls/ButtonBar.h"

#include <QPointer>

class EditReportPane;

// The report editor's bar of editing buttons, under the navigation bar.
class EditReportPaneTopButtonBar : public ButtonBar
{
    Q_OBJECT
public:
    EditReportPaneTopButtonBar(const QRect &frame, EditReportPane *editReportPane, QWidget *parent = nullptr);
    ~EditReportPaneTopButtonBar() override;

    EditReportPane *editReportPane() const;
    void teardown() override;

private:
    QPointer<QObject> m_editReportPane;
};
