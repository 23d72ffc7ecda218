#pragma once

#include "ReportView.h"

#include <QPointer>

class ReportEditorController;
class ReportEditorView;

class ReportEditorViewDelegate
{
public:
    virtual ~ReportEditorViewDelegate() = default;
    virtual void selectionChangedInReportEditorView(ReportEditorView *) {}
};

// The pages of a report being edited: a click selects the node under it, a shift-click extends
// the selection across nodes, the arrow keys move it and Delete removes a selected node. The
// selected nodes are tinted on the pages. It owns the editor controller that holds the
// selection and performs the edits; the pages follow every change of the nodes.
class ReportEditorView : public ReportView
{
    Q_OBJECT
public:
    ReportEditorView(const QRect &frame, const ReportPageFormat &pageFormat, QWidget *parent = nullptr);
    ~ReportEditorView() override;

    void setReportNodesContainer(ReportNodesContainer *container);
    void setPageFormat(const ReportPageFormat &format);
    ReportEditorController *editorController() const { return m_controller; }
    void setEditorViewDelegate(ReportEditorViewDelegate *delegate) { m_editorDelegate = delegate; }
    void setIsReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // Lays the pages out again after nodes were added, changed or deleted.
    void layoutReportAndUpdateFromAddedChangedDeletedNodes();
    void makePagesContainerViewFirstRepsonder();
    // Brings the first selected node into view.
    void scrollToSelection();
    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void selectionDidChange();

    ReportEditorController *m_controller = nullptr;
    ReportEditorViewDelegate *m_editorDelegate = nullptr;
    int m_anchorNode = -1;
    bool m_readOnly = false;
    bool m_editorTornDown = false;
};
