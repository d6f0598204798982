// The WAV reader behind AudioClip: any bytes as a sound file.
#include "AudioCheck.h"

FUZZ_TARGET(wav_decoder) {
  fuzz::QuietLog();
  fuzz::DecodeAndCheck(data, size);
}
