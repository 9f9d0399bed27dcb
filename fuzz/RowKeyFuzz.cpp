// Row keys: a key made of parts splits back into those parts (numbers held to
// their fields' widths), and any text, however garbled, splits without harm
// and makes a key again that splits the same way.
#include "FuzzInput.h"
#include "browser/RowKey.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int level = in.ConsumeIntegral<int>();
    const int count = in.ConsumeIntegral<int>();
    const int parent = in.ConsumeIntegral<int>();
    const QString text = TakeText(in, 40);
    const QString key = MakeRowKey(level, count, parent, text);
    FUZZ_ASSERT(key.size() == KeyTextStart + text.size(), Shown(key));
    const RowKey k = SplitRowKey(key);
    FUZZ_ASSERT(k.Level == std::clamp(level, 0, 99), Shown(key));
    FUZZ_ASSERT(k.AttachedCount == std::clamp(count, 0, 99999), Shown(key));
    FUZZ_ASSERT(k.Zero == 0, Shown(key));
    FUZZ_ASSERT(k.ParentRow == std::clamp(parent, 0, 99999), Shown(key));
    FUZZ_ASSERT(k.NodeText == text, Shown(key));

    const QString garbled = TakeText(in, 40);
    const RowKey g = SplitRowKey(garbled);
    const RowKey again = SplitRowKey(MakeRowKey(g.Level, g.AttachedCount, g.ParentRow, g.NodeText));
    FUZZ_ASSERT(again.NodeText == g.NodeText, Shown(garbled));
    const QChar code = TypeCodeCharFromPath(garbled);
    FUZZ_ASSERT(code >= u'0' && code <= u'9', Shown(garbled));  // the nine kinds, or 0
    return 0;
}
