#pragma once
#include <string>
#include <vector>

// The six regular classes every club follows, in the order a member climbs them.
// One catalogue serves every club. This table is the text of the area's first
// schema step: once released it is not edited; a change goes in a new step.
namespace quarvo::areas::classes {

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

// The INSERT statements that write the catalogue, with each row tied to its class
// and section by name and position, so the text runs on an empty catalogue in
// either engine.
std::string catalogue_sql();

}  // namespace quarvo::areas::classes
