// The part that holds libdiscid, loaded by the first CD read
// (platform/PartLibrary.h).
#include <QString>
#include <discid/discid.h>
#include <vector>

namespace {

struct DiscIdHandle {
    DiscId* Handle = discid_new();
    ~DiscIdHandle() { discid_free(Handle); }
};

}  // namespace

#define JUKORA_ENTRY extern "C" __attribute__((visibility("default")))

// The table of contents of the CD in a drive: the first and last track, the
// lead-out's sector and then each track's offset; false without a CD.
JUKORA_ENTRY bool JukoraReadDiscToc(const char* device, int* first, int* last, std::vector<int>* offsets)
{
    DiscIdHandle id;
    if (!discid_read_sparse(id.Handle, device, 0))
        return false;
    *first = discid_get_first_track_num(id.Handle);
    *last = discid_get_last_track_num(id.Handle);
    offsets->push_back(discid_get_sectors(id.Handle));
    for (int n = *first; n <= *last; ++n)
        offsets->push_back(discid_get_track_offset(id.Handle, n));
    return true;
}

// The MusicBrainz id of a table of contents, offsets indexed by track number
// with the lead-out at 0.
JUKORA_ENTRY bool JukoraMusicBrainzDiscId(int first, int last, int* offsets, QString* result)
{
    DiscIdHandle id;
    if (!discid_put(id.Handle, first, last, offsets))
        return false;
    *result = QString::fromLatin1(discid_get_id(id.Handle));
    return true;
}
