/*
 * Holds the fixed catalogue of six classes, each with named sections of mandatory and advanced
 * requirements, and renders it as SQL that fills the class tables. regular_classes builds the list
 * once and keeps it; catalogue_sql walks that list and derives every ordem column from list
 * position. Sections and requirements find their parents by subqueries on class name and section
 * ordem, so the SQL needs no ids from earlier inserts.
 */
#include "areas/classes/class_catalogue.h"

namespace quarvo::areas::classes {
namespace {

// Shorthands that keep the table below readable: a mandatory and an advanced item.
RequirementRecord req(std::string nome, std::string descricao = {}) {
  // Mandatory items carry false as their last field; the description defaults to empty text.
  // catalogue_sql never reads the leading 0 and leaves that column out of its inserts.
  return {0, std::move(nome), std::move(descricao), false};
}
// Same as req but marked advanced, which catalogue_sql writes as 1.
RequirementRecord adv(std::string nome, std::string descricao = {}) {
  return {0, std::move(nome), std::move(descricao), true};
}

// List order is meaningful: classes get ordem 1 to 6 in this order, with minimum ages 10 to 15,
// and sections and requirements are numbered by position within their parent. Every class here
// lists the same seven section names in the same order, with its three advanced items last.
std::vector<ClassRecord> build() {
  return {
      {0,
       "Amigo",
       "Primeiros passos no clube: amizade, cuidado com a criação e vida em grupo.",
       10,
       "#2f6fdf",
       {
           {"Gerais",
            {req("Conhecer o voto e a lei do clube", "Explicar com suas palavras o que cada parte significa."),
             req("Participar de quatro reuniões seguidas da unidade"),
             req("Aprender o hino do clube")}},
           {"Descoberta espiritual",
            {req("Ler um evangelho em um trimestre", "Anotar um versículo de que gostou em cada capítulo."),
             req("Decorar três textos sobre amizade")}},
           {"Servindo aos outros", {req("Ajudar em uma ação de limpeza do bairro ou da igreja")}},
           {"Saúde e aptidão física",
            {req("Conhecer os alimentos de um prato equilibrado"),
             req("Praticar uma atividade física por trinta minutos, três vezes na semana, durante um mês")}},
           {"Natureza", {req("Observar e descrever dez árvores ou plantas da região")}},
           {"Vida ao ar livre",
            {req("Fazer os nós simples, direito e de escota"),
             req("Montar uma barraca com a unidade")}},
           {"Desafios avançados",
            {adv("Identificar cinco constelações no céu noturno"),
             adv("Preparar um kit de primeiros socorros pessoal"),
             adv("Contar a história de um pioneiro do clube em uma reunião")}},
       }},
      {0,
       "Companheiro",
       "Companheirismo na unidade, serviço à comunidade e primeiros acampamentos.",
       11,
       "#d6453d",
       {
           {"Gerais",
            {req("Ser membro ativo da unidade por três meses"),
             req("Explicar o significado do emblema do clube")}},
           {"Descoberta espiritual",
            {req("Ler o livro de Provérbios em dois meses"),
             req("Apresentar à unidade uma história bíblica de amizade")}},
           {"Servindo aos outros",
            {req("Visitar uma pessoa idosa ou doente com a unidade"),
             req("Organizar uma arrecadação de alimentos")}},
           {"Saúde e aptidão física",
            {req("Explicar os cuidados com a higiene pessoal em acampamento")}},
           {"Natureza", {req("Reconhecer dez aves pelo canto ou pela plumagem")}},
           {"Vida ao ar livre",
            {req("Participar de um acampamento de uma noite"),
             req("Acender e apagar com segurança uma pequena fogueira")}},
           {"Desafios avançados",
            {adv("Fazer um mapa simples do caminho de casa até a igreja"),
             adv("Cozinhar uma refeição ao ar livre para a unidade"),
             adv("Aprender dez sinais do alfabeto semafórico")}},
       }},
      {0,
       "Pesquisador",
       "Curiosidade pela criação, estudo em grupo e habilidades de orientação.",
       12,
       "#2e9a5b",
       {
           {"Gerais",
            {req("Ajudar a preparar uma reunião da unidade"),
             req("Conhecer a estrutura de um clube e as funções da diretoria")}},
           {"Descoberta espiritual",
            {req("Ler os livros de Josué e Rute"),
             req("Escrever uma oração pessoal e partilhá-la com o conselheiro")}},
           {"Servindo aos outros", {req("Participar de um projeto de serviço de pelo menos quatro horas")}},
           {"Saúde e aptidão física",
            {req("Conhecer os efeitos do fumo e do álcool no corpo"),
             req("Completar uma caminhada de oito quilômetros")}},
           {"Natureza",
            {req("Montar uma coleção de vinte folhas identificadas"),
             req("Explicar o ciclo da água com um desenho")}},
           {"Vida ao ar livre", {req("Usar uma bússola para seguir um percurso de cinco pontos")}},
           {"Desafios avançados",
            {adv("Completar uma especialidade de estudo da natureza"),
             adv("Construir um pluviômetro e registrar as chuvas de um mês"),
             adv("Preparar uma trilha interpretativa para a unidade")}},
       }},
      {0,
       "Pioneiro",
       "Liderança em formação, responsabilidade com o grupo e vida ao ar livre.",
       13,
       "#5b6f8a",
       {
           {"Gerais",
            {req("Liderar a abertura de uma reunião da unidade"),
             req("Apresentar um relatório das atividades da unidade no trimestre")}},
           {"Descoberta espiritual",
            {req("Ler o livro de Atos em três meses"),
             req("Conduzir um momento de reflexão em um acampamento")}},
           {"Servindo aos outros", {req("Ensinar uma habilidade a um membro mais novo")}},
           {"Saúde e aptidão física",
            {req("Aprender a tratar cortes, queimaduras leves e picadas de insetos")}},
           {"Natureza", {req("Identificar quinze plantas nativas e seus usos")}},
           {"Vida ao ar livre",
            {req("Planejar o cardápio de um acampamento de fim de semana"),
             req("Fazer amarras quadrada e diagonal em uma construção de pioneiria"),
             req("Participar de um acampamento de duas noites")}},
           {"Desafios avançados",
            {adv("Construir com a unidade um portal de acampamento"),
             adv("Completar uma especialidade de arte de acampar"),
             adv("Orientar-se à noite pelas estrelas durante uma atividade")}},
       }},
      {0,
       "Excursionista",
       "Expedições, preparo físico e serviço mais amplo à comunidade.",
       14,
       "#7a4fc4",
       {
           {"Gerais",
            {req("Ajudar a planejar uma excursão do clube"),
             req("Conhecer as regras de segurança em trilhas e rios")}},
           {"Descoberta espiritual",
            {req("Ler os livros de Daniel e Jonas"),
             req("Estudar com a unidade três personagens bíblicos que viajaram")}},
           {"Servindo aos outros",
            {req("Participar de um projeto comunitário de pelo menos oito horas")}},
           {"Saúde e aptidão física",
            {req("Completar uma caminhada de quinze quilômetros"),
             req("Conhecer os sinais de desidratação e de hipotermia")}},
           {"Natureza", {req("Observar e registrar um ecossistema ao longo de um mês")}},
           {"Vida ao ar livre",
            {req("Preparar a mochila de uma expedição de dois dias"),
             req("Ler uma carta topográfica e marcar um trajeto")}},
           {"Desafios avançados",
            {adv("Liderar a unidade em uma trilha de um dia"),
             adv("Completar uma especialidade de primeiros socorros"),
             adv("Montar um abrigo de emergência com materiais naturais")}},
       }},
      {0,
       "Guia",
       "Preparação para a liderança: orientar, ensinar e servir ao clube.",
       15,
       "#c9a227",
       {
           {"Gerais",
            {req("Auxiliar um conselheiro por três meses"),
             req("Conhecer a organização do clube na região")}},
           {"Descoberta espiritual",
            {req("Ler as cartas de Paulo a Timóteo"),
             req("Preparar e apresentar um estudo bíblico para a unidade")}},
           {"Servindo aos outros",
            {req("Coordenar um projeto de serviço com outros membros"),
             req("Acompanhar um membro novo em seus primeiros meses")}},
           {"Saúde e aptidão física", {req("Planejar uma semana de alimentação saudável")}},
           {"Natureza", {req("Ensinar a outros o cuidado com uma área de preservação")}},
           {"Vida ao ar livre",
            {req("Planejar e dirigir um acampamento da unidade"),
             req("Ensinar nós e amarras a uma unidade mais nova")}},
           {"Desafios avançados",
            {adv("Completar uma especialidade de liderança"),
             adv("Organizar uma cerimônia do clube"),
             adv("Preparar o programa de uma reunião completa do clube")}},
       }},
  };
}

// A text literal of SQL; the texts are this file's own, quoted all the same.
std::string quoted(const std::string& text) {
  // Each single quote is doubled, so d'água becomes 'd''água'; UTF-8 bytes of accented letters
  // pass through unchanged, since no multi-byte character contains the quote byte.
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

}  // namespace

// Gives one INSERT per line, class first, then each of its sections, each followed by its
// requirements, so every subquery finds a row inserted by an earlier line. The lookups assume each
// class nome appears once in classes.
std::string catalogue_sql() {
  std::string sql;
  int class_order = 0;
  // Reads the cached list, so repeated calls produce the same text without rebuilding it.
  for (const auto& c : regular_classes()) {
    const auto name = quoted(c.nome);
    sql += "INSERT INTO classes (nome, descricao, idade_minima, cor, ordem) VALUES (" + name + ", " +
           quoted(c.descricao) + ", " + std::to_string(c.idade_minima) + ", " + quoted(c.cor) + ", " +
           std::to_string(++class_order) + ");\n";
    int section_order = 0;
    for (const auto& s : c.secoes) {
      // Kept as text because the requirement subqueries reuse it: Amigo's Natureza is ordem 5, so
      // its items look up the section with ordem 5 under Amigo.
      const auto section_at = std::to_string(++section_order);
      sql += "INSERT INTO classe_secoes (classe_id, nome, ordem) VALUES ((SELECT id FROM classes WHERE nome = " +
             name + "), " + quoted(s.nome) + ", " + section_at + ");\n";
      // Restarts per section, so each section's requirements count from 1: Amigo's three advanced
      // items get 1, 2 and 3.
      int requirement_order = 0;
      for (const auto& r : s.requisitos) {
        sql += "INSERT INTO classe_requisitos (secao_id, nome, descricao, avancada, ordem) VALUES ("
               "(SELECT s.id FROM classe_secoes s JOIN classes c ON c.id = s.classe_id WHERE c.nome = " +
               name + " AND s.ordem = " + section_at + "), " + quoted(r.nome) + ", " + quoted(r.descricao) + ", " +
               (r.avancada ? "1" : "0") + ", " + std::to_string(++requirement_order) + ");\n";
      }
    }
  }
  return sql;
}

// Built on the first call only; the returned reference stays valid for the rest of the program.
const std::vector<ClassRecord>& regular_classes() {
  // A function-local static is initialised once even when first calls race, as the language
  // guarantees since C++11.
  static const std::vector<ClassRecord> list = build();
  return list;
}

}  // namespace quarvo::areas::classes
