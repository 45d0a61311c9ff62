#include "io/chart_dict.h"
#include "io/object_stream.h"
#include "io/value_json.h"

#include <cstdint>
#include <cstdlib>

// Reads any bytes as an object stream. A load error must name an offset
// inside the input; a value read must write back to a stream that reads to
// the same value and writes to the same bytes again, and the chart check and
// the JSON view must take it. The sanitizers catch the rest.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ReadResult result = read_object_stream(bytes);
    if (!result.ok()) {
        if (result.error.offset < 0 || result.error.offset > qint64(size) ||
            result.error.what.isEmpty() || !result.value.is_none())
            std::abort();
        return 0;
    }
    const QByteArray written = write_object_stream(result.value);
    const ReadResult again = read_object_stream(written);
    if (!again.ok() || !(again.value == result.value))
        std::abort();
    if (write_object_stream(again.value) != written)
        std::abort();
    check_chart_dict(result.value);
    value_to_json(result.value);
    return 0;
}
