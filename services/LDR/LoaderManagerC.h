#pragma once
// The loader manager: a small state machine that drives one sub-loader at a
// time and counts the calls that come out of place.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "services/LDR/LoaderFactory.h"

namespace LDR {

class BaseLoaderC;

class LoaderManagerC {
public:
    enum State : std::uint16_t { Idle = 0, Started = 1, LoaderActive = 2 };
    static constexpr short kNoFactory = 4;
    static constexpr short kTriesUsedUp = 6;
    static constexpr short kOutOfPlace = 7;
    static constexpr short kOutOfSequence = 8;
    static constexpr short kUnknownObject = 19;

    LoaderManagerC();
    ~LoaderManagerC();
    LoaderManagerC(const LoaderManagerC&) = delete;
    LoaderManagerC& operator=(const LoaderManagerC&) = delete;

    short startUpload(std::int8_t tries);
    short startLoader(const std::uint8_t* block, std::size_t length);
    short loadBlock(const std::uint8_t* data, std::size_t length, std::uint32_t blockNumber);
    short finishPhyObjLoad();
    short finishUpload();
    bool isLoadComplete();
    // Releases the sub-loader and goes back to idle with every field cleared.
    void reset();
    void releaseLoader();

    State state() const { return m_state; }

private:
    // A call out of place: one try less; 6 and a reset when none are left, else 7.
    short countTry(short codeWhileTriesRemain);

    State m_state = Idle;
    std::int8_t m_tries = 0;
    std::int8_t m_triesLeft = 0;
    std::unique_ptr<LoaderFactory> m_factory;
    BaseLoaderC* m_loader = nullptr; // owned; created and released through the factory
    std::uint32_t m_blockNumber = 0;
};

} // namespace LDR
