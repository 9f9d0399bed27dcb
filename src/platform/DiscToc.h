#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// A CD's table of contents: track numbers and sector offsets, the lead-out
// first, as libdiscid takes them.
struct DiscToc {
    int First = 1;
    int Last = 0;
    std::vector<int> Offsets;  // [0] lead-out, then one per track from First to Last
    int AudioTracks = 0;       // tracks that hold audio, not data
};

// Reads the table of contents of the disc in a CD device: nullopt for no disc
// or no audio session; throws JukoraError with the device's text when the
// device cannot be opened at all.
using TocReader = std::function<std::optional<DiscToc>(const QString& device)>;
std::optional<DiscToc> ReadDeviceToc(const QString& device);

// The MusicBrainz disc id of a table of contents; empty when it has no tracks.
QString MusicBrainzDiscId(const DiscToc& toc);
