#pragma once

// A progress bar that a long load advances: the splash window's at start-up,
// the progress window's afterwards.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void SetMaximum(int maximum) = 0;
    // Adds one and lets pending window messages run, so the window repaints.
    virtual void StepProgress() = 0;
};
