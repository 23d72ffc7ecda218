#pragma once

#include <QString>

// A progress window as the document controller and the documents drive it: progress 0 to 100,
// negative for indeterminate. open() and close() nest.
class DocumentProgressWindow
{
public:
    virtual ~DocumentProgressWindow() = default;

    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void setProgress(float progress) = 0;
    virtual void setHeadlineTextString(const QString &text) = 0;
    virtual void setInformativeTextString(const QString &text) = 0;
    virtual void setProgressTextUnderIndicator(const QString &text) = 0;
    // A name of the image catalog.
    virtual void setIconName(const QString &name) = 0;
};
