#include "services/LDR/LoaderManagerC.h"

#include "platform/Debug.h"
#include "services/LDR/BaseLoaderC.h"

namespace LDR {

namespace {
constexpr const char* kCategory = "LDR";
}

LoaderManagerC::LoaderManagerC() : m_factory(std::make_unique<LoaderFactory>()) {}

LoaderManagerC::~LoaderManagerC() { releaseLoader(); }

void LoaderManagerC::releaseLoader()
{
    if (m_loader != nullptr) {
        m_factory->releaseLoader(m_loader);
    }
}

void LoaderManagerC::reset()
{
    releaseLoader();
    m_state = Idle;
    m_tries = 0;
    m_triesLeft = 0;
    m_blockNumber = 0;
}

short LoaderManagerC::countTry(short codeWhileTriesRemain)
{
    --m_triesLeft;
    if (m_triesLeft < 1) {
        reset();
        return kTriesUsedUp;
    }
    return codeWhileTriesRemain;
}

short LoaderManagerC::startUpload(std::int8_t tries)
{
    platform::Debug::print(kCategory, "LDR::LoaderManagerC::startUpload(iNumOfTries = %d)", tries);
    if (m_state != Idle) {
        return countTry(kOutOfPlace);
    }
    if (!m_factory) {
        platform::Debug::print(kCategory, "No LoaderFactory created!\n");
        return kNoFactory;
    }
    m_blockNumber = 0;
    m_tries = tries;
    m_triesLeft = tries;
    m_state = Started;
    return 0;
}

short LoaderManagerC::startLoader(const std::uint8_t* block, std::size_t length)
{
    if (m_state != Started) {
        return countTry(kOutOfPlace);
    }
    std::uint16_t type = 0;
    if (block != nullptr && length >= 4) {
        type = static_cast<std::uint16_t>(block[2] | (block[3] << 8));
    }
    releaseLoader();
    const short created = m_factory->createLoader(type, m_loader);
    if (created == LoaderFactory::kUnknownType) {
        platform::Debug::print(kCategory, "LoaderManagerC::startLoader: object id %d unknown\n", type);
        m_triesLeft = m_tries;
        m_state = Started;
        return kUnknownObject;
    }
    if (created != 0 || m_loader == nullptr) {
        platform::Debug::print(kCategory, "LoaderManagerC::startLoader: can't create loader for type %d'\n", type);
        return countTry(created);
    }
    const short result = m_loader->startLoader(block, length);
    if (result == 0) {
        m_state = LoaderActive;
        m_triesLeft = m_tries;
        return 0;
    }
    if (result == kOutOfSequence || result == BaseLoaderC::kSameVersion) {
        m_state = Started;
        m_triesLeft = m_tries;
        return result;
    }
    return countTry(result);
}

bool LoaderManagerC::isLoadComplete()
{
    if (m_loader != nullptr && m_loader->isLoadComplete()) {
        m_state = Started;
        return true;
    }
    return false;
}

short LoaderManagerC::loadBlock(const std::uint8_t* data, std::size_t length, std::uint32_t blockNumber)
{
    if (m_state != LoaderActive) {
        return countTry(kOutOfPlace);
    }
    if (blockNumber != m_blockNumber + 1) {
        return countTry(kOutOfSequence);
    }
    const short result = m_loader->loadBlock(data, length);
    if (result != 0) {
        reset();
        return result;
    }
    m_blockNumber = blockNumber;
    m_triesLeft = m_tries;
    return 0;
}

short LoaderManagerC::finishPhyObjLoad()
{
    if (m_state != LoaderActive) {
        return countTry(kOutOfPlace);
    }
    const short result = m_loader->finishLoad();
    if (result != 0) {
        return countTry(result);
    }
    releaseLoader();
    m_triesLeft = m_tries;
    m_state = Started;
    return 0;
}

short LoaderManagerC::finishUpload()
{
    if (m_state != Started) {
        return countTry(kOutOfPlace);
    }
    reset();
    return 0;
}

} // namespace LDR
