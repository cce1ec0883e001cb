// Change notification from one object to any number of others.
#pragma once

#include <vector>

namespace ledgrove {

class Observable;

/// An observer and its subjects unlink from each other when either is destroyed.
class Observer {
public:
    virtual void OnSubjectChanged(Observable& subject) = 0;

protected:
    Observer() = default;
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    ~Observer();

private:
    friend class Observable;
    std::vector<Observable*> m_subjects;
};

class Observable {
public:
    Observable() = default;
    /// Observers watch one object: a copy starts with none.
    Observable(const Observable&) {}
    Observable& operator=(const Observable&) { return *this; }
    ~Observable();

    void AddObserver(Observer& observer);
    void RemoveObserver(Observer& observer);

    /// Tells the observers in the order they were added. They may add and remove observers meanwhile.
    void NotifyObservers();

private:
    std::vector<Observer*> m_observers;
};

}  // namespace ledgrove
