// The CSV file of a frame store: exactly what `tavrik-decode --csv` prints
// for the capture the frames were read from (the header, then every
// frame's row, the file column holding the store's SourceName), written
// through a ReplacementFile.
#ifndef TAVRIK_DECODER_FRAMES_CSV_FILE_H_
#define TAVRIK_DECODER_FRAMES_CSV_FILE_H_

#include <string>

#include "decoder/frames/frame_store.h"

namespace tavrik {

// Throws DecoderError when the file cannot be written; any earlier file at
// `path` is then left as it was.
void WriteCsvFile(const std::string& path, const FrameStore& frames);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_CSV_FILE_H_
