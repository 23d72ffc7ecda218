#pragma once

#include <QPointer>
#include <QWidget>

// A view that fills itself with the content view its nib builder makes (see NibCache). Make one
// with create<T>(superview, adjust) so that the subclass's nibName() is known when it loads.
class NibLoadingView : public QWidget
{
    Q_OBJECT
public:
    explicit NibLoadingView(QWidget *parent = nullptr);
    ~NibLoadingView() override;

    template <typename T>
    static T *create(QWidget *superview, bool adjustViewSizeToSuperview = true)
    {
        auto *view = new T();
        view->initWithSuperview(superview, adjustViewSizeToSuperview);
        return view;
    }
    // Sizes itself to the superview (a zero rectangle without one), loads the nib and, when it
    // loaded, adds itself to the superview.
    void initWithSuperview(QWidget *superview, bool adjustViewSizeToSuperview = true);

    void loadNib();
    bool nibHasBeenLoaded() const { return m_nibHasBeenLoaded; }
    bool adjustSizeToSuperview() const { return m_adjustSizeToSuperview; }
    QWidget *contentView() const { return m_contentView; }
    void removeFromSuperview();
    virtual void teardown();

protected:
    virtual QString nibName() const { return QString(); }
    virtual void nibDidLoad() {}
    virtual void contentViewDidAddToSuperView() {}
    virtual void contentViewWillBeRemovedFromSuperView() {}
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_contentView;
    bool m_nibHasBeenLoaded = false;
    bool m_adjustSizeToSuperview = false;
};
