#pragma once

#include <QString>
#include <QTemporaryDir>

// A small tmpfs of its own, mounted in a temporary folder and removed again
// when the object goes; Fill() leaves no free byte on it. Mounting needs root:
// elsewhere Mounted() is false and Why() says why, for GTEST_SKIP().
class FullDisk {
public:
    explicit FullDisk(int kilobytes = 256);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const QString& Why() const { return why_; }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }
    // Takes every free block with one filler file.
    void Fill();

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};
