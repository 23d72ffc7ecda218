#pragma once

// What the book contents outline asks of its controller for keys it does not handle itself.
class BookContentsListOutlineViewKeyboardDelegateProtocol
{
public:
    virtual ~BookContentsListOutlineViewKeyboardDelegateProtocol() = default;
    virtual void performDeleteAction() {}
};
