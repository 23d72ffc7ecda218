#pragma once

class QObject;

// How a window or a pane offers something to print. The document enables its print commands
// when hasObjectForPrinting() or handlesPrintingWithoutDocument() answers true, and prints the
// view from objectForPrinting() over its page setup with all margins 0, not centred; anything
// that is not a widget makes printing fail. A pane that prints by itself answers true to
// handlesPrintingWithoutDocument() and does its printing in printNowWithoutDocument().
// Panes answer "nothing to print" unless they opt in.
class ViewForPrintingProtocol
{
public:
    // How a printed view is split over pages.
    enum PaginationMode { AutoPagination = 0, FitPagination = 1, ClipPagination = 2 };

    virtual ~ViewForPrintingProtocol() = default;

    virtual bool hasObjectForPrinting() const = 0;
    virtual QObject *objectForPrinting() const = 0;

    virtual bool handlesPrintingWithoutDocument() const { return false; }
    // Asked when Print is chosen; true means the pane has printed (or shown its own print
    // dialog) and the document does nothing more.
    virtual bool printNowWithoutDocument() { return false; }
    virtual int horizontalPagination() const { return FitPagination; }
    virtual int verticalPagination() const { return FitPagination; }
};
