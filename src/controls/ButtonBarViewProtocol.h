#pragma once

#include <optional>

class ButtonBar;

// What a view placed in a ButtonBar may answer. Every operation is optional: an empty optional
// means "not implemented", and the bar then falls back to the view's frame.
class ButtonBarViewProtocol
{
public:
    virtual ~ButtonBarViewProtocol() = default;
    // The width the view wants in the row.
    virtual std::optional<int> requiredWidth() const { return std::nullopt; }
    // As the only centre view, the view takes all free width.
    virtual std::optional<bool> wantsFullSizeIfSoleCenterView() const { return std::nullopt; }
    // The bar the view sits in (not owned); null when removed.
    virtual void setButtonBar(ButtonBar *bar) { (void)bar; }
    virtual void teardown() {}
};
