#pragma once

#include <QElapsedTimer>

// Lets window messages run about once a screen frame during a long loop that
// steps a progress bar per row: the bar moves as smoothly as before, and a
// load of many rows does not wait on the window system for every one.
class MessagePacer {
public:
    // True at the first call and then once the interval has passed.
    bool Due()
    {
        if (timer_.isValid() && timer_.elapsed() < IntervalMs)
            return false;
        timer_.start();
        return true;
    }

private:
    static constexpr qint64 IntervalMs = 15;
    QElapsedTimer timer_;
};
