#pragma once

#include <QByteArrayView>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>

// Hands out one QString for each distinct UTF-8 text, so that the cells of a
// load that repeat (an album, an artist, a size, a disc) share their
// characters and the text is converted once.
class SharedText {
public:
    const QString& Get(QByteArrayView utf8);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> known_;
    std::string_view last_;  // the key of lastText_, the most common repeat
    const QString* lastText_ = nullptr;
};
