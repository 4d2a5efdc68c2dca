#pragma once
// Identity of a tappable item: a guid fixed by the designer and a pair name.
#include <string>

namespace Marrowby::Game {

class IIdentifier {
  public:
    virtual ~IIdentifier() = default;
    // The item's identity, unique within a stage.
    virtual const std::string& Guid() const = 0;
    // The pair name: items sharing it are partners.
    virtual const std::string& Name() const = 0;
    // The pair name computed afresh from the object's current name.
    virtual std::string CalculateName() const = 0;
};

}  // namespace Marrowby::Game
