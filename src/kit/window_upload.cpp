#include "kit/window_upload.h"

namespace kit {

WindowUpload::~WindowUpload() = default;

} // namespace kit
