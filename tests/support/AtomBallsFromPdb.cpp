// Test helper: reads the atom balls of a PDB file with a minimal fixed-column parser.
// Radii: Bondi-like values for the common elements, 1.5 for any other.
#include "support/AtomBallsFromPdb.h"

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

double radiusOfElement(const std::string& element)
{
    static const std::map<std::string, double> radii = {
        {"H", 1.2}, {"C", 1.7}, {"N", 1.55}, {"O", 1.52}, {"S", 1.8}, {"P", 1.8},
        {"SE", 1.9}, {"FE", 1.4}, {"ZN", 1.39}, {"MG", 1.73}, {"CA", 1.7}, {"CL", 1.75}};
    auto found = radii.find(element);
    return found == radii.end() ? 1.5 : found->second;
}

std::string trimmed(const std::string& text)
{
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return "";
    const auto end = text.find_last_not_of(' ');
    return text.substr(begin, end - begin + 1);
}

std::string column(const std::string& line, std::size_t start, std::size_t length)
{
    return start < line.size() ? line.substr(start, length) : "";
}

} // namespace

std::vector<AtomBall> readAtomBallsFromPdb(const std::string& path)
{
    std::vector<AtomBall> balls;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 6, "ENDMDL") == 0)
            break;
        if (line.compare(0, 6, "ATOM  ") != 0 && line.compare(0, 6, "HETATM") != 0)
            continue;
        if (trimmed(column(line, 17, 3)) == "HOH")
            continue;
        std::string element = trimmed(column(line, 76, 2));
        if (element.empty())
            element = trimmed(column(line, 12, 2));
        for (char& c : element)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        AtomBall ball;
        ball.x = std::atof(column(line, 30, 8).c_str());
        ball.y = std::atof(column(line, 38, 8).c_str());
        ball.z = std::atof(column(line, 46, 8).c_str());
        ball.r = radiusOfElement(element);
        balls.push_back(ball);
    }
    return balls;
}

std::string testDataPath(const std::string& fileName)
{
    return std::string(NORVAN_TEST_DATA_DIR) + "/" + fileName;
}
