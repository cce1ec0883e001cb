// Change notification from one object to any number of others.
#include "platform/base/observable.h"

#include <algorithm>

namespace ledgrove {

// Records each link in two lists, one on either side, and RemoveObserver erases both entries, so
// subject and observer may be destroyed in either order.
Observer::~Observer() {
    while (!m_subjects.empty())
        m_subjects.back()->RemoveObserver(*this);
}

Observable::~Observable() {
    while (!m_observers.empty())
        RemoveObserver(*m_observers.back());
}

void Observable::AddObserver(Observer& observer) {
    if (std::ranges::count(m_observers, &observer) != 0)
        return;
    m_observers.push_back(&observer);
    observer.m_subjects.push_back(this);
}

void Observable::RemoveObserver(Observer& observer) {
    std::erase(m_observers, &observer);
    std::erase(observer.m_subjects, this);
}

void Observable::NotifyObservers() {
    // Walks a copy because a handler may add or remove observers. The check skips those removed
    // meanwhile without touching them.
    for (Observer* observer : std::vector(m_observers)) {
        if (std::ranges::count(m_observers, observer) != 0)
            observer->OnSubjectChanged(*this);
    }
}

}  // namespace ledgrove
