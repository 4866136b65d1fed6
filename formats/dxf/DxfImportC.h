#pragma once
// Points of a DXF drawing stored as fixed points of a job: POINT entities,
// the insertion points of block references (named by one of their
// attributes when the surveyor chose its tag) and the end points of LINE
// entities, filtered by layer. Read from a file one group at a time, or from
// lines received on the serial interface.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

class DxfImportC {
public:
    enum ResultT : int {
        kNothing = 0,
        kStoreFailed = 1,
        kReadError = 2,
        kEndOfFile = 3,
        kStored = 4,
        kPassedOver = 5,
    };
    struct EntryT {
        std::string name;
        bool selected = false;
    };
    static constexpr std::size_t kLineLimit = 1024;

    DxfImportC();
    DxfImportC(const DxfImportC& options, bool allLayers);
    DxfImportC(const DxfImportC&) = default;
    DxfImportC& operator=(const DxfImportC&) = default;

    // Options.
    std::string jobName = "Default";
    std::string prefix = "Dxf_";
    bool importLines = false;
    bool importInserts = false;
    double missingHeight = -999.9999;
    std::vector<EntryT> layers;
    std::vector<EntryT> tags;

    // Lists the layers (selected) and the attribute tags (not selected) of the file.
    static int scanLayersAndTags(std::FILE* file, std::vector<EntryT>& layers, std::vector<EntryT>& tags);
    int readNextGroup(std::FILE* file);
    int addLine(const char* line);
    // The points so far whose id was longer than a stored point id and was cut to fit.
    int getCutIdCount() const { return cutIdCount_; }

private:
    enum KindT { kOther = 0, kInsert = 1, kPoint = 2, kLine = 3, kCircle = 4, kBlock = 5, kAttrib = 6 };
    struct CoordinatesT {
        double x, y, z;
    };

    int handleGroup(int code, const std::string& value);
    void handleAttribGroup(int code, const std::string& value);
    bool givesPoints() const;
    int finishEntity();
    int storePointEntity();
    int storeLineEntity();
    int storeAt(const std::string& id, const CoordinatesT& at, bool& valid);
    std::string makeUniqueId(const std::string& id);
    std::string nextGeneratedId();
    double toSystem(const std::string& value) const;
    void resetCoordinates();

    bool inBlock_ = false;
    int kind_ = kOther;
    bool attributeMode_ = false;
    // Wide enough that a drawing of more than 65 535 points without names goes on counting, rather than
    // starting again at 0 with ids given before.
    std::uint32_t idCounter_ = 0;
    CoordinatesT first_{}, second_{};
    CoordinatesT previousLineEnd_{-999.9999, -999.9999, -999.9999};
    std::string buffer_;
    std::string layer_;
    int lengthUnit_ = 0;
    std::string attributeText_;
    bool tagSelected_ = false;
    bool allLayers_ = false;
    // The ids given so far, as stored (a long one cut), with how often each was given.
    std::unordered_map<std::string, int> usedIds_;
    int cutIdCount_ = 0;
    bool binaryChecked_ = false;
};
