#include <cstring>

#include "sim/device.h"
#include "sim/stub_counting.h"

extern "C" int zaduv_get_hard_devinfo(hard_devinfo* record) {
    sim::CountedCall counted(sim::Counted::HardDevinfo);
    if (!record) {
        counted.Error();
        return -1;
    }
    // Only the trailing block is the middleware's; the pad bytes between its
    // fields are not written, as on the recorder.
    hard_devinfo& r = *record;
    r.board_kind = 0;
    r.reserved265 = 0;
    r.board_byte266 = 0;
    r.output_count = 0;
    r.board_byte268 = 0;
    r.device_type = SIM_DEVICE_TYPE;
    r.hw_word = 4;
    memset(r.version_words, 0, sizeof r.version_words);
    memset(r.version_block, 0, sizeof r.version_block);
    r.version_word304 = 0;
    r.version_word308 = 0;
    r.version_byte310 = 0;
    r.hw_word2[0] = 5;
    r.hw_word2[1] = 0;
    // A zeroed build date, its year stored as year - 2000.
    memset(r.build_date, 0, sizeof r.build_date);
    r.build_date[0] = static_cast<uint16_t>(0 - 2000);
    r.version_words336[0] = 0;
    r.version_words336[1] = 0;
    r.version_word342 = 0;
    r.sw_word[0] = 5;
    r.sw_word[1] = 0;
    r.sw_word[2] = 0x807d8;
    r.sw_word[3] = 0x80000;
    r.trailing_word = 0;
    r.trailing_half = 0;
    return 0;
}
