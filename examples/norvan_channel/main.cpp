// norvan_channel: the channels through the molecule in "1jd0.pdb" for a probe size and an opening size
// given on the command line. Prints a report and writes "channels.py", which draws the channels in PyMOL.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "channels/finder/ChannelFinder.h"
#include "channels/results/ChannelList.h"
#include "channels/viewer/ChannelsAsCGO.h"
#include "foundation/ElapsedSeconds.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/model/ProgramModelSetup.h"

using namespace Q::GeometryTier;

namespace {

const char* const PROGRAM = "norvan_channel";
const char* const INPUT_FILE = "1jd0.pdb";
const char* const SCRIPT_FILE = "channels.py";
// Exit codes besides 0: a command line that is not two usable sizes, and a run that could not finish.
const int USAGE_ERROR = 2;
const int RUN_ERROR = 1;

// A size as the standard text-to-double conversion reads it (text that is no number gives 0); false
// for a negative, infinite or undefined size.
bool readSize(const char* text, double& size)
{
    size = std::atof(text);
    return std::isfinite(size) && size >= 0.0;
}

}  // namespace

int main(int argc, char* argv[])
{
    double probe = 0.0;
    double opening = 0.0;
    if (argc != 3 || !readSize(argv[1], probe) || !readSize(argv[2], opening)) {
        std::cerr << "usage: " << PROGRAM << " <probe size> <opening size>"
                  << " (exactly two sizes in angstroms, neither negative, infinite nor NaN; e.g. 1.4 2.8)"
                  << std::endl;
        return USAGE_ERROR;
    }

    std::cout << "file         : " << INPUT_FILE << std::endl;
    std::cout << "probe size   : " << probe << std::endl;
    std::cout << "opening size : " << opening << std::endl;
    std::cout << std::endl;

    MoleculeModel* model = new MoleculeModel();
    if (!loadModelForProgram(*model, INPUT_FILE, PROGRAM)) {
        model->release();
        return RUN_ERROR;
    }
    const std::clock_t start = std::clock();
    ChannelCoreList* found = nullptr;
    findChannels(found, model->getVoronoiDiagram(), 0, probe, opening);
    model->setLastStepSeconds(secondsSince(start));
    ChannelList* channels = new ChannelList(*found);
    found->release();

    std::cout << "# channels : " << channels->size() << std::endl;
    std::cout << std::endl;
    int number = 0;
    for (const Channel* channel : channels->getChannels())
        std::cout << "Channel " << ++number << " :\t" << channel->getAtomCount() << std::endl;

    const bool written = writeChannelsAsCGO(SCRIPT_FILE, *channels);
    channels->release();
    model->release();
    if (!written) {
        std::cerr << PROGRAM << ": could not write " << SCRIPT_FILE << " in the working folder" << std::endl;
        return RUN_ERROR;
    }
    return 0;
}
