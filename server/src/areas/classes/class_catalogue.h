#pragma once
#include <string>
#include <vector>

// The six regular classes every club follows, in the order a member climbs them.
// The catalogue is shared by all clubs; it is written once into an empty database.
namespace quarvo::classes {

struct CatalogueRequirement {
  std::string nome;
  std::string descricao;
  bool avancada = false;
};

struct CatalogueSection {
  std::string nome;
  std::vector<CatalogueRequirement> requisitos;
};

struct CatalogueClass {
  std::string nome;
  std::string descricao;
  int idade_minima = 10;
  std::string cor;
  std::vector<CatalogueSection> secoes;
};

const std::vector<CatalogueClass>& regular_classes();

}  // namespace quarvo::classes
