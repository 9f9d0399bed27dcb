#include "browser/SharedText.h"

const QString& SharedText::Get(QByteArrayView utf8)
{
    static const QString empty;
    const std::string_view text(utf8.data(), size_t(utf8.size()));
    if (text.empty())
        return empty;
    if (lastText_ && text == last_)
        return *lastText_;
    auto it = known_.find(text);
    if (it == known_.end())
        it = known_.emplace(std::string(text), QString::fromUtf8(utf8)).first;
    last_ = it->first;
    lastText_ = &it->second;
    return it->second;
}
