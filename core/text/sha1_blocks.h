#pragma once
// The SHA-1 compression of whole 64-byte blocks into the five chaining
// words: on the processor's SHA instructions where it has them, else in
// portable code. Both give the same words for the same blocks.
#include <cstddef>
#include <cstdint>

namespace quel {

// Compresses `count` blocks, read from `blocks`, into `state`.
void CompressSha1Blocks(std::uint32_t state[5], const std::uint8_t* blocks, std::size_t count);

// The portable compression, whatever the processor.
void CompressSha1BlocksPortable(std::uint32_t state[5], const std::uint8_t* blocks, std::size_t count);

// The processor has the SHA instructions CompressSha1Blocks uses.
bool Sha1InstructionsAvailable();

}  // namespace quel
