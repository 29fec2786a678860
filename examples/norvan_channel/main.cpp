// norvan_channel: the channels through the molecule in "1jd0.pdb" for a probe size and an opening size
// given on the command line. Prints a report and writes "channels.py", which draws the channels in PyMOL.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

#include "channels/finder/ChannelFinder.h"
#include "channels/results/ChannelList.h"
#include "channels/viewer/ChannelsAsCGO.h"
#include "foundation/ElapsedSeconds.h"
#include "foundation/StandardOutput.h"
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

// A size is the whole argument read as one number by the standard conversion: nothing before or after
// it (no blank, no unit, no decimal comma, which would stop the conversion early), finite and not
// negative (a probe radius). "-0" reads as 0.
bool readSize(const char* text, double& size)
{
    if (*text == '\0' || std::isspace(static_cast<unsigned char>(*text)))
        return false;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (*end != '\0' || !std::isfinite(value) || value < 0.0)
        return false;
    size = value == 0.0 ? 0.0 : value;
    return true;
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
    const int withheld = found->getWithheldCount();
    found->release();
    if (withheld > 0)
        std::cerr << PROGRAM << ": " << withheld << " channel(s) withheld: a probe of size " << probe
                  << " would run through atoms along them (the atoms lie too near a degenerate position there)"
                  << std::endl;

    std::cout << "# channels : " << channels->size() << std::endl;
    std::cout << std::endl;
    int number = 0;
    for (const Channel* channel : channels->getChannels())
        std::cout << "Channel " << ++number << " :\t" << channel->getAtomCount() << std::endl;

    std::string reason;
    const bool written = writeChannelsAsCGO(SCRIPT_FILE, *channels, reason);
    channels->release();
    model->release();
    if (!written)
        std::cerr << PROGRAM << ": could not write " << SCRIPT_FILE << " in the working folder: " << reason << std::endl;
    const bool printed = standardOutputWasWritten(PROGRAM);
    return written && printed ? 0 : RUN_ERROR;
}
