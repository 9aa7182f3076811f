// The CSV file of an opened capture: exactly what `tavrik-decode --csv`
// prints for the file the controller's frames were read from (the header,
// then every frame's row, the file column holding CapturePath), written
// through a ReplacementFile.
#ifndef TAVRIK_DECODER_CSV_FILE_H_
#define TAVRIK_DECODER_CSV_FILE_H_

#include <string>

#include "decoder_controller.h"

namespace tavrik {

// Throws DecoderError when the file cannot be written; any earlier file at
// `path` is then left as it was.
void WriteCsvFile(const std::string& path, const DecoderController& controller);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CSV_FILE_H_
