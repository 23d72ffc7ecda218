#pragma once

#include <algorithm>
#include <vector>

// The delegates of a controller that keeps several (addDelegate/removeDelegate). Non-owning.
// Adding twice keeps one entry; removing a delegate while the list is being called is safe and
// the removed delegate is not called afterwards.
template<typename T>
class DelegateList
{
public:
    void addDelegate(T *delegate)
    {
        if (delegate && !contains(delegate))
            m_delegates.push_back(delegate);
    }
    void removeDelegate(T *delegate)
    {
        m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate),
                          m_delegates.end());
    }
    bool contains(T *delegate) const
    {
        return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
    }
    void clear() { m_delegates.clear(); }
    bool isEmpty() const { return m_delegates.empty(); }
    int count() const { return int(m_delegates.size()); }
    const std::vector<T *> &delegates() const { return m_delegates; }

    // Calls fn(delegate) for every delegate, on a snapshot of the list.
    template<typename Fn>
    void forEach(Fn &&fn) const
    {
        const std::vector<T *> snapshot = m_delegates;
        for (T *d : snapshot)
            if (contains(d))
                fn(d);
    }

private:
    std::vector<T *> m_delegates;
};
