#pragma once

#include "platform/widgets/SheetPresenter.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QVariant>

#include <functional>
#include <memory>

#include "BaseSheetContentBackgroundView.h"
#include "BaseSheetFooterView.h"
#include "BaseSheetHeaderView.h"
#include "BaseSheetWindow.h"

// The base of every sheet and dialog. A sheet is a controller: it makes its content (in code,
// or from the nib its subclass names), builds a window around it on the first opening - an
// optional header bar with the title, the content, an optional footer bar with the bottom-bar
// content and a tinted background - and shows that window in one of three ways:
//   - openAsSheetModalForWindow: modal for one window; the completion handler gets the result;
//   - openAsModal: application-modal; answers the result when the sheet closes;
//   - openAsWindow: a free window.
// Subclasses set the result with setModalSessionResult just before calling close(): 1 confirms,
// 0 (the default) cancels, a few sheets use 2, 3 or -1001 (decline). Escape ends the sheet as
// close() does, with the result set so far.
//
// Ownership: the caller owns the sheet. A sheet managed by a std::shared_ptr also keeps itself
// alive while it is open, so a caller may drop its reference after opening it. A sheet whose
// content cannot be built opens nothing and answers 0 (its completion handler is called with 0).
// Main thread only. Call teardown() before releasing (safe twice; the destructor calls it).
class BaseSheet : public QObject, public std::enable_shared_from_this<BaseSheet>
{
    Q_OBJECT
public:
    using ResultCode = SheetPresenter::ResultCode;
    using CompletionHandler = std::function<void(qint64 resultCode)>;

    static constexpr int TitleBarHeight = 38;

    explicit BaseSheet(QObject *parent = nullptr);
    ~BaseSheet() override;

    virtual void openAsSheetModalForWindow(QWidget *window, CompletionHandler completionHandler);
    virtual void openAsSheetModalForWindow(QWidget *window);
    virtual qint64 openAsModal();
    virtual void openAsWindow();
    // The action of closing buttons: ends the sheet, the modal run or the window with
    // modalSessionResult. On a sheet that is not open it only clears isOpen.
    virtual void close(QObject *sender = nullptr);
    void resizeToSize(const QSize &size);
    // Gives an open sheet the height its content asks for at its present width, after the
    // content showed or hid a part (within minSheetSize and maxSheetSize).
    void fitSheetToContent();

    virtual void teardown();

    bool isOpen() const { return m_isOpen; }
    bool openedAsSheet() const { return m_openedAsSheet; }
    bool openedAsWindow() const { return m_openedAsWindow; }
    qint64 modalSessionResult() const { return m_modalSessionResult; }
    void setModalSessionResult(qint64 result) { m_modalSessionResult = result; }
    // The window the sheet is open on (its top-level window), or null.
    QWidget *windowForSheet() const { return m_windowForSheet; }
    QVariant userInfo() const { return m_userInfo; }
    void setUserInfo(const QVariant &userInfo) { m_userInfo = userInfo; }

    // The window (null until the first opening built it) and its parts.
    BaseSheetWindow *sheet() const { return m_sheet; }
    QWidget *contentView() const { return m_contentView; }
    QWidget *bottomBarContentView() const { return m_bottomBarContentView; }
    BaseSheetHeaderView *headerView() const { return m_headerView; }
    BaseSheetFooterView *footerView() const { return m_footerView; }
    BaseSheetContentBackgroundView *backgroundView() const { return m_backgroundView; }

    // The hooks, public so that callers and tests can ask what a sheet answers.
    virtual QString nibName() const { return QString(); }
    virtual QString titleForHeader() const { return QString(); }
    virtual bool isResizable() const { return false; }
    virtual QSize minSheetSize() const { return QSize(200, 200); }
    virtual QSize maxSheetSize() const { return QSize(2000, 2000); }
    // 0: header with a hairline; 2: no header bar; anything else: header without hairline.
    virtual int headerStyle() const { return 0; }
    // The window's size before clamping to minSheetSize and maxSheetSize.
    virtual QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                                      int titleBarHeight) const;

protected:
    // A sheet that names a nib builds that nib's views here (assigning the content view and,
    // optionally, the bottom-bar content view) and answers whether it could. The base takes the
    // builder of that name from the NibCache and makes its content view the sheet's; a sheet
    // with a bottom bar assigns it in nibDidLoad().
    virtual bool loadNibNamed(const QString &name);
    virtual void nibDidLoad() {}
    // For a sheet without a nib: assign the content view (and optionally the bottom-bar
    // content view) with setContentView / setBottomBarContentView.
    virtual void manuallyCreateAndAssignContentViewAndBottomBarContentView() {}
    virtual void sheetWillAppear() {}
    virtual void sheetDidAppear() {}
    virtual void sheetWillClose() {}

    // The sheet owns the views given here. A view that was not resized takes its size hint.
    void setContentView(QWidget *view);
    void setBottomBarContentView(QWidget *view);

private:
    bool createContentViewOrLoadNibIfNecessary();
    void createSheet();
    void layoutSheet();
    bool prepareForOpening();
    void windowDidFinish();
    void retainWhileOpen();
    void releaseRetainLater();

    QPointer<BaseSheetWindow> m_sheet;
    QPointer<QWidget> m_windowForSheet;
    bool m_openedAsSheet = false;
    bool m_openedAsWindow = false;
    bool m_isOpen = false;
    bool m_tornDown = false;
    qint64 m_modalSessionResult = 0;
    QVariant m_userInfo;
    QPointer<QWidget> m_contentView;
    QPointer<QWidget> m_bottomBarContentView;
    QPointer<BaseSheetContentBackgroundView> m_backgroundView;
    QPointer<BaseSheetFooterView> m_footerView;
    QPointer<BaseSheetHeaderView> m_headerView;
    int m_bottomBarHeight = 0;
    int m_titleBarHeight = 0;
    std::shared_ptr<BaseSheet> m_selfRetain;
};
