#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Everything that waits for a person goes through this port. The window
// answers with real dialogs, the companion command from its arguments and a
// test from its script, so an operation's code is the same for all three.
class Ui {
public:
    enum class Kind { Warning, Error, Information, Confirmation };
    enum Button { Ok = 1, Cancel = 2, Yes = 4, No = 8 };
    using Buttons = int;  // a set of Button flags

    struct OpenFileRequest {
        QString Title;
        QString Filter;       // Qt form: "Name (*.MDB);;All Files (*)"
        QString InitialPath;  // folder or file the dialog starts from
        // The first filter lists only files that may be executed (programs
        // on Linux have no extension to filter by).
        bool FirstFilterPrograms = false;
    };

    struct SaveFileRequest {
        QString Title;
        QString Filter;         // Qt form: "CSV (*.csv)"
        QString DefaultSuffix;  // added to a name typed without one: "csv"
        QString InitialPath;    // folder or file the dialog starts from
        // False when the caller refuses an existing file itself: the dialog
        // then asks nothing about it.
        bool ConfirmOverwrite = true;
    };

    virtual ~Ui() = default;

    // A modal message dialog; returns the button pressed.
    virtual Button Message(Kind kind, const QString& text, Buttons buttons) = 0;
    // The one-line input box; nullopt when cancelled.
    virtual std::optional<QString> InputBox(const QString& caption, const QString& prompt, const QString& value) = 0;
    // A file dialog that accepts only an existing file; nullopt when cancelled.
    virtual std::optional<QString> OpenFile(const OpenFileRequest& request) = 0;
    // A folder chooser that accepts only an existing folder; nullopt when
    // cancelled. A front end without one answers as cancelled.
    virtual std::optional<QString> ChooseFolder(const QString& caption, const QString& initialFolder)
    {
        return std::nullopt;
    }
    // A file dialog for a file to write: it adds the suffix to a name without
    // one and asks itself before an existing file is replaced; nullopt when
    // cancelled. A front end without one answers as cancelled.
    virtual std::optional<QString> SaveFile(const SaveFileRequest& request) { return std::nullopt; }
    // The application-wide dialog for failures nobody expected.
    virtual void ErrorDialog(const QString& message) = 0;
    // The busy cursor nests: each Begin is matched by one End (see BusyCursor).
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
};

// The hourglass for the lifetime of this object: it returns on every path,
// exceptions included.
class BusyCursor {
public:
    explicit BusyCursor(Ui& ui) : ui_(ui) { ui_.BeginBusy(); }
    ~BusyCursor() { ui_.EndBusy(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Ui& ui_;
};
