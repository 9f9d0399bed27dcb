#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// A plain INI file with profile-file semantics: sections and keys match
// without regard to case, values are read back trimmed, a missing or
// non-numeric value gives the default, and every write goes to the file at
// once. Writes replace the file atomically and keep every line the program
// does not know (other sections, keys, comments).
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& Path() const { return path_; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // True only when the stored number is exactly 1.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    // The keys of a section in file order (empty when the section is missing).
    QStringList ReadSection(const QString& section) const;

    // Each write re-reads the file, changes one key and writes the file back.
    // A missing folder of the file is made. Throws JukoraError naming the
    // file when it cannot be written.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // Gives a section exactly these keys, in this order, in one write; its
    // comments stay.
    void ReplaceSection(const QString& section, const QList<std::pair<QString, QString>>& keys);

    // From here on writes only change the file's text in memory, until
    // WriteDeferred() writes it once: many keys cost one write of the file.
    void DeferWrites();
    // Writes the file when a deferred write changed it and ends deferring.
    // Throws JukoraError as the writes do.
    void WriteDeferred();

private:
    void Load();
    void Save() const;
    // Re-reads the file unless writes are deferred (the text in memory is newer).
    void Refresh();
    // Saves now, or marks the text for WriteDeferred().
    void Changed();
    int FindSection(const QString& section) const;
    int FindKey(int sectionLine, const QString& key) const;

    QString path_;
    // A line as read, or as written since, in native text (NativeNames.h):
    // bytes that are not UTF-8 go back to the file exactly as they came, and
    // a value read from such a line names the same file when written again.
    struct Line {
        Line(QString t = QString()) : Text(std::move(t)) {}
        operator const QString&() const { return Text; }
        QString Text;
    };
    std::vector<Line> lines_;
    bool deferred_ = false;
    bool pending_ = false;
};
