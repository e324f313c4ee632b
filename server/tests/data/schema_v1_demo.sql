PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE schema_migrations ( version INTEGER PRIMARY KEY, nome TEXT NOT NULL, aplicada_em TEXT NOT NULL) STRICT;
INSERT INTO schema_migrations VALUES(1,'initial schema','2026-12-15T14:35:02Z');
CREATE TABLE clubes (
  id INTEGER PRIMARY KEY,
  codigo TEXT NOT NULL UNIQUE COLLATE NOCASE,
  nome TEXT NOT NULL,
  tipo TEXT NOT NULL DEFAULT 'desbravadores',
  bairro TEXT NOT NULL DEFAULT '',
  cidade TEXT NOT NULL DEFAULT '',
  estado TEXT NOT NULL DEFAULT '',
  endereco_igreja TEXT NOT NULL DEFAULT '',
  telefone_contato TEXT NOT NULL DEFAULT '',
  ativo INTEGER NOT NULL DEFAULT 1,
  codigo_ativacao_hash TEXT UNIQUE,
  ativado_em TEXT,
  ativado_por INTEGER,
  codigo_convite_hash TEXT,
  criado_em TEXT NOT NULL
) STRICT;
INSERT INTO clubes VALUES(1,'DEMO01','Clube de Desbravadores Demo','desbravadores','Centro','São Paulo','SP','Rua das Flores, 100 - Centro, São Paulo - SP','(11) 3000-0000',1,NULL,NULL,NULL,'c95d3b7729b874fa6de604f4f08851c76eb4ae496877ead2ff6be1f400dafae6','2026-12-15T14:35:56Z');
CREATE TABLE unidades (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  lider_matricula INTEGER,
  ativa INTEGER NOT NULL DEFAULT 1,
  criado_em TEXT NOT NULL,
  UNIQUE (clube_id, nome)
) STRICT;
INSERT INTO unidades VALUES(1,1,'Águias','Unidade masculina e feminina dos 10 aos 12 anos.',2024000005,1,'2026-12-15T14:35:56Z');
INSERT INTO unidades VALUES(2,1,'Leões','Unidade dos 12 aos 14 anos.',NULL,1,'2026-12-15T14:35:56Z');
INSERT INTO unidades VALUES(3,1,'Falcões','Unidade dos 13 aos 15 anos.',NULL,1,'2026-12-15T14:35:56Z');
CREATE TABLE membros (
  matricula INTEGER PRIMARY KEY CHECK (matricula BETWEEN 1000000000 AND 9999999999),
  nome TEXT NOT NULL,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  telefone TEXT NOT NULL DEFAULT '',
  funcao TEXT NOT NULL DEFAULT 'Desbravador',
  clube_id INTEGER REFERENCES clubes(id) ON DELETE SET NULL,
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE SET NULL,
  data_nascimento TEXT NOT NULL,
  cpf TEXT NOT NULL DEFAULT '',
  rg TEXT NOT NULL DEFAULT '',
  sexo TEXT NOT NULL DEFAULT '',
  cep TEXT NOT NULL DEFAULT '',
  rua TEXT NOT NULL DEFAULT '',
  numero TEXT NOT NULL DEFAULT '',
  complemento TEXT NOT NULL DEFAULT '',
  bairro TEXT NOT NULL DEFAULT '',
  cidade TEXT NOT NULL DEFAULT '',
  estado TEXT NOT NULL DEFAULT '',
  nome_responsavel TEXT NOT NULL DEFAULT '',
  telefone_responsavel TEXT NOT NULL DEFAULT '',
  foto_url TEXT NOT NULL DEFAULT '',
  ativo INTEGER NOT NULL DEFAULT 1,
  senha_hash TEXT NOT NULL,
  totp_secret TEXT,
  totp_enabled INTEGER NOT NULL DEFAULT 0,
  verificado_email INTEGER NOT NULL DEFAULT 0,
  verificado_sms INTEGER NOT NULL DEFAULT 0,
  criado_em TEXT NOT NULL,
  atualizado_em TEXT NOT NULL
) STRICT;
INSERT INTO membros VALUES(2024000001,'Diretor Demo','diretor@demo.quarvo.test','(11) 90000-1000','Diretor de Clube',1,NULL,'1985-03-12','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$2EwAWPXi0hWUZHlvxQBxkg$8F+DIJhvpqr9AJ1tW4F3HxITh+E6ZIzhYsQWxham4JY',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000002,'Secretário Demo','secretario@demo.quarvo.test','(11) 90000-1001','Secretário de Clube',1,NULL,'1990-07-05','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$YcVreWw/Fb3naIk3R6dqFw$fo976nRtmB9riR5IzKWsDYJ4bgN20UlWTaTeRcL9fdU',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000003,'Tesoureiro Demo','tesoureiro@demo.quarvo.test','(11) 90000-1002','Tesoureiro de Clube',1,NULL,'1988-11-21','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$legkZRd1MwYIvIOVwUJBTA$NSRn3XPxqU+pyBWp/tCsf3MBe3pQCEkPi1U3CbPcVyo',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000004,'Almoxarife Demo','almoxarife@demo.quarvo.test','(11) 90000-1003','Almoxarife de Clube',1,NULL,'1979-01-30','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$DnCYcbzp+y7ZQH4uKRfnhg$nDGVJpRyNA4FQi0E9Ysj8nt1Gd7abQGASk85uLoivkY',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000005,'Conselheiro Demo','conselheiro@demo.quarvo.test','(11) 90000-1004','Conselheiro',1,1,'1998-02-14','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$XI1TeAtSBHXhe7/ZUp0KoQ$3WDC8kAkxUV0j2DuyHKEUoOvt1sh865q1P1uVg5vexc',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000006,'Desbravador Demo','desbravador@demo.quarvo.test','(11) 90000-1005','Desbravador',1,1,'2012-09-09','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$5HSEisjTuOfbNinCGkKOLg$w6vLSXiwXJILsOm+QZ+Cf9hzri+V3C3cFKPpAVUvIKs',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000007,'Capitão Demo','capitao@demo.quarvo.test','(11) 90000-1006','Capitão',1,1,'2011-06-17','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$w/7xItwgm8QWYjWnq4FGDw$1ixneP8ZwhdOic3ufY4Cp0xbZBuZfb6GbGmz59xwkGU',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000008,'Padioleiro Demo','padioleiro@demo.quarvo.test','(11) 90000-1007','Padioleiro',1,2,'1995-04-03','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$RmdoxnVQ31MN5ejnF0HAaQ$ZeGbJGewtHzjwxU2ofq+AVR+Ud/PrxSUJhe7rbgzIGw',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000009,'Administrador Demo','admin@demo.quarvo.test','(11) 90000-1008','Administrador Master',1,NULL,'1975-12-25','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$L9JAcNdNXWLOFBb8AWXbEw$axK5gm1aKt9C2Pg/OXObWMU5GmmgEaPg34nzs7kZ44k',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000010,'Sem Clube Demo','semclube@demo.quarvo.test','(11) 90000-1009','Desbravador',NULL,NULL,'2013-08-11','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$liasfRjGXYNfRZmYsj+b6g$Ir0NdkvW2tRORVTjRsEpqex8NWeJ288rJEU0pKKVInM',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000011,'Ana Beatriz Souza','ana.souza@demo.quarvo.test','(11) 90000-1010','Desbravador',1,1,'2010-03-04','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$JL7WBr43k8eqPoW0SW1TQg$C7vlPN2Mau3QXxEzEYdzqmN40Hxdpyk9r8PC9knvZ0k',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000012,'Lucas Henrique Oliveira','lucas.oliveira@demo.quarvo.test','(11) 90000-1011','Desbravador',1,2,'2009-07-19','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$0hSaV4x+Rgce3/xAhfAiPw$VHMT35PICZECx989NH/URoxJflyUMbbWi4MKBWOwAhA',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000013,'Mariana Costa Lima','mariana.lima@demo.quarvo.test','(11) 90000-1012','Desbravador',1,3,'2011-01-27','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$nXzw9DfCGALIzBALp9yzxg$GGPAJkYqXYDKRxyB/m5atY388s4W1rHSMm6DE6xiDfU',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000014,'Pedro Augusto Santos','pedro.santos@demo.quarvo.test','(11) 90000-1013','Desbravador',1,1,'2012-05-08','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$Y0NYytg92ve/R3cNkLcVeQ$V/UovTYq7ThYcMn2RVkWe2ESfCX34ahf1IXsCezVi4A',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000015,'Júlia Ferreira Alves','julia.alves@demo.quarvo.test','(11) 90000-1014','Desbravador',1,2,'2013-10-15','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$pbAwWJm0cNsNUfOVX8Tq8g$1MCN60Ye6PBMhC6puWTt5oTxFQlWwaKRhBRdNGOWqAU',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000016,'Gabriel Rodrigues Pereira','gabriel.pereira@demo.quarvo.test','(11) 90000-1015','Desbravador',1,3,'2008-12-02','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$BtGG+FNt26FYSpR/hZWXkg$RKnP6VK+HyeXT0pVnIzjxMY7GKd54uOqyUVa5qE++AI',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000017,'Larissa Gomes Ribeiro','larissa.ribeiro@demo.quarvo.test','(11) 90000-1016','Desbravador',1,1,'2010-08-23','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$+WLqBf+hnRWIIXrytX+dcw$K31nfp0pNFKH4eDUWqo8zrs8zZzcnzkJ8Mc9+sk2q3g',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000018,'Matheus Carvalho Martins','matheus.martins@demo.quarvo.test','(11) 90000-1017','Desbravador',1,2,'2011-04-11','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$KtT9DTZll1Wteur3X1qElw$CabQgc0QpYutSekXEdwsvyOrZhvwTtiRMoXEwyzQz50',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000019,'Isabela Rocha Barbosa','isabela.barbosa@demo.quarvo.test','(11) 90000-1018','Desbravador',1,3,'2012-02-29','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$2YshPMXBFPkiW5U18O6YkA$Pfat49yQjZe2g0fNXrgCckLudTr2U3YYSHv5SC9Jww0',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000020,'Rafael Almeida Araújo','rafael.araujo@demo.quarvo.test','(11) 90000-1019','Desbravador',1,1,'2009-11-30','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$TNc/1Ud67c8+T9uTbRegvA$PyotvYnl8cPtj+D9SBZfc7P3zdIgf6N2qENCMh6x9Ks',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000021,'Sofia Mendes Cardoso','sofia.cardoso@demo.quarvo.test','(11) 90000-1020','Desbravador',1,2,'2014-06-06','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$u6Eutz+2Uoz4l8Sh4DwCFQ$FuhD4rH6ihHkjxhs7VNHrqNYXuY6nxXeci14Pk87TcQ',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000022,'Guilherme Teixeira Dias','guilherme.dias@demo.quarvo.test','(11) 90000-1021','Desbravador',1,3,'2010-09-17','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$CmtuEcYEL21p5Pp6e+arlg$lPH3/IH6BVcdDokVDlXNI2QrlyC7Ad3jKVdaPy2rTn0',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000023,'Beatriz Nunes Moreira','beatriz.moreira@demo.quarvo.test','(11) 90000-1022','Desbravador',1,1,'2013-03-21','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$xH73SV+DVxaA7a80SkEKQw$tlEM/nMovl3xV0FC2Xvt6Chw3Km2S0Zx/l1uOncvROE',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000024,'Felipe Castro Monteiro','felipe.monteiro@demo.quarvo.test','(11) 90000-1023','Desbravador',1,2,'2008-05-14','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$8+xC2bm/dWLHSSUA5FyP+A$+qVp95WKl9Iw+8T4bEA2XHfkVJ8JV3ikw33yClh4uzY',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000025,'Letícia Pinto Correia','leticia.correia@demo.quarvo.test','(11) 90000-1024','Desbravador',1,3,'2011-12-09','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$QigmPL/qy5Bm+ME5x07qsw$Vc7CGGhuRK/lc+H8isTvsH9iVaPf35ysleBDNThRUbY',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000026,'Thiago Barros Freitas','thiago.freitas@demo.quarvo.test','(11) 90000-1025','Desbravador',1,1,'2012-10-01','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$UfuRpTMA9XEgAwnM+bP7FA$RcEyojp3SwK401Goo3+kNzFm3G/u7ZzTKgHYO/gUINQ',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000027,'Camila Azevedo Farias','camila.farias@demo.quarvo.test','(11) 90000-1026','Desbravador',1,2,'2009-02-18','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$ebXG5eO9pF+pZOndEZkVOQ$O6gfUtJdMnUX7Cu4J4y65HQT0DPAVrkULTRgoEbwWzA',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000028,'João Victor Cunha','joao.cunha@demo.quarvo.test','(11) 90000-1027','Desbravador',1,3,'2013-07-25','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$RM+8MMlzQeuoHuE9QaInjw$GU/bqo/CJCiFSccv81y8NwG0D2Zf0u2WuvI4uRzi8qw',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000029,'Manuela Vieira Ramos','manuela.ramos@demo.quarvo.test','(11) 90000-1028','Desbravador',1,1,'2014-01-12','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$DjpEqAdc6PJ4WXREvTwNbA$G9CshZnEZ3RxhX0TUHjUyCRMZlp9K0f9bEz1THacitg',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000030,'Enzo Gabriel Machado','enzo.machado@demo.quarvo.test','(11) 90000-1029','Desbravador',1,2,'2010-04-28','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$hWXofxWrUeM0yjkMpZG5BA$4ElBz+wbJ0SPQcxopRyM+u86rwzDMAO33qKKulHUTNE',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000031,'Valentina Lopes Batista','valentina.batista@demo.quarvo.test','(11) 90000-1030','Desbravador',1,3,'2012-08-16','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$Hl9j67JbhN54bHoY+wcsjg$ntaeuSywU4YLvkbLiTGry2IVLQKjjj1FIy+s3+fL568',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000032,'Davi Lucca Nascimento','davi.nascimento@demo.quarvo.test','(11) 90000-1031','Desbravador',1,1,'2011-09-03','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$5b+kEly0kXL9RJVzVURiIw$+8ZRckDOt3ro+KmTRZxWJbGDL7nHadEDB0vKc3Ibdwk',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000033,'Helena Moura Cavalcanti','helena.cavalcanti@demo.quarvo.test','(11) 90000-1032','Desbravador',1,2,'2013-11-20','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$HjxMUxGk83OBi8jDWM8VxA$sGBUNqIId30pYRZduj/iAjqIscOoBqT9jNNRjZFcRIA',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000034,'Arthur Miranda Duarte','arthur.duarte@demo.quarvo.test','(11) 90000-1033','Desbravador',1,3,'2009-06-07','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$YLD81CSw8h7g5pPORnVBRA$stgUMbD2clDziRSxMJJsBAPvgw86MSb6Jd7MWxJWsuc',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000035,'Lívia Campos Rezende','livia.rezende@demo.quarvo.test','(11) 90000-1034','Desbravador',1,1,'2010-12-13','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$MKdmxVxdQ2ZadCNBQ7BrZg$GYUHrZzkxLWyqkY4kEo4ovHRlACo5h3xefCKCx2ZELk',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000036,'Samuel Fonseca Brito','samuel.brito@demo.quarvo.test','(11) 90000-1035','Desbravador',1,2,'2012-03-26','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$JXQ7w7bVfwrfcEBi1XO4YQ$9BfiCMYbS1L1r+Jx+kQq4iM3/6V10iZup8kFhiZzLF4',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000037,'Alice Siqueira Toledo','alice.toledo@demo.quarvo.test','(11) 90000-1036','Desbravador',1,3,'2014-09-05','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$uhd+C43Eb0ub9QnpckCORw$1EQ9aQ/pzXLTzTxqEwbyjaYfClOlQ9mCfg0jdNrhzmY',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000038,'Bernardo Tavares Pacheco','bernardo.pacheco@demo.quarvo.test','(11) 90000-1037','Desbravador',1,1,'2008-10-22','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$exfkN/62fKItIxDty9dx8g$3/3WWsslSEwbEPB0DnXSryV32jngj5yFfruiiXjA2NE',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000039,'Lorena Aguiar Sampaio','lorena.sampaio@demo.quarvo.test','(11) 90000-1038','Desbravador',1,2,'2011-05-31','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$oQhMKYKNjbujiyWSGNBtXA$liBrWHL+XXKg5cBJlkhIZpN9CG9wcUrMOvXbzY2l1F0',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO membros VALUES(2024000040,'Miguel Prado Guimarães','miguel.guimaraes@demo.quarvo.test','(11) 90000-1039','Desbravador',1,3,'2013-02-08','','','','','','','','Centro','São Paulo','SP','','','',1,'$argon2id$v=19$m=65536,t=2,p=1$gqmUNsmlmPKQhV/eYdoeDg$miUFhw1tiS2oyYI9tk4hSwVa3suhr+xW0D5b5emYWcI',NULL,0,1,0,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
CREATE TABLE sessoes (
  id INTEGER PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  origem TEXT NOT NULL,
  criado_em TEXT NOT NULL,
  expira_em TEXT NOT NULL
) STRICT;
CREATE TABLE codigos_verificacao (
  id INTEGER PRIMARY KEY,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  canal TEXT NOT NULL,
  destino_hash TEXT NOT NULL DEFAULT '',
  codigo_hash TEXT NOT NULL,
  tentativas INTEGER NOT NULL DEFAULT 0,
  criado_em TEXT NOT NULL,
  expira_em TEXT NOT NULL,
  usado_em TEXT
) STRICT;
CREATE TABLE fichas_saude (
  matricula INTEGER PRIMARY KEY REFERENCES membros(matricula) ON DELETE CASCADE,
  tipo_sanguineo TEXT NOT NULL DEFAULT '',
  plano_saude TEXT NOT NULL DEFAULT '',
  alergias TEXT NOT NULL DEFAULT '',
  medicamentos TEXT NOT NULL DEFAULT '',
  doencas_cronicas TEXT NOT NULL DEFAULT '',
  cirurgias TEXT NOT NULL DEFAULT '',
  contato_emergencia TEXT NOT NULL DEFAULT '',
  telefone_emergencia TEXT NOT NULL DEFAULT '',
  observacoes TEXT NOT NULL DEFAULT '',
  atualizado_por INTEGER,
  atualizado_em TEXT NOT NULL
) STRICT;
CREATE TABLE classes (
  id INTEGER PRIMARY KEY,
  nome TEXT NOT NULL UNIQUE,
  descricao TEXT NOT NULL DEFAULT '',
  idade_minima INTEGER NOT NULL DEFAULT 10,
  cor TEXT NOT NULL DEFAULT '#7057df',
  ordem INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE TABLE classe_secoes (
  id INTEGER PRIMARY KEY,
  classe_id INTEGER NOT NULL REFERENCES classes(id) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  ordem INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE TABLE classe_requisitos (
  id INTEGER PRIMARY KEY,
  secao_id INTEGER NOT NULL REFERENCES classe_secoes(id) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  avancada INTEGER NOT NULL DEFAULT 0,
  ordem INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE TABLE progresso_classes (
  id INTEGER PRIMARY KEY,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  classe_id INTEGER NOT NULL REFERENCES classes(id) ON DELETE CASCADE,
  status TEXT NOT NULL DEFAULT 'EM_ANDAMENTO'
    CHECK (status IN ('NAO_INICIADO', 'EM_ANDAMENTO', 'CONCLUIDO', 'INVESTIDO')),
  observacoes TEXT NOT NULL DEFAULT '',
  agrupada INTEGER NOT NULL DEFAULT 0,
  data_investidura TEXT,
  iniciado_por INTEGER,
  criado_em TEXT NOT NULL,
  atualizado_em TEXT NOT NULL,
  UNIQUE (matricula, classe_id)
) STRICT;
CREATE TABLE progresso_requisitos (
  progresso_id INTEGER NOT NULL REFERENCES progresso_classes(id) ON DELETE CASCADE,
  requisito_id INTEGER NOT NULL REFERENCES classe_requisitos(id) ON DELETE CASCADE,
  concluido INTEGER NOT NULL DEFAULT 0,
  observacoes TEXT NOT NULL DEFAULT '',
  registrado_por INTEGER,
  atualizado_em TEXT NOT NULL,
  PRIMARY KEY (progresso_id, requisito_id)
) STRICT;
CREATE TABLE especialidades_atribuidas (
  id INTEGER PRIMARY KEY,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  clube_id INTEGER REFERENCES clubes(id) ON DELETE SET NULL,
  sigla TEXT NOT NULL,
  nome TEXT NOT NULL,
  area TEXT NOT NULL DEFAULT '',
  descricao TEXT NOT NULL DEFAULT '',
  concluida_em TEXT NOT NULL,
  atribuido_por INTEGER,
  UNIQUE (matricula, sigla)
) STRICT;
CREATE TABLE frequencias (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE SET NULL,
  unidade_nome TEXT NOT NULL,
  data TEXT NOT NULL,
  tipo TEXT NOT NULL,
  horario_inicio TEXT NOT NULL DEFAULT '',
  horario_fim TEXT NOT NULL DEFAULT '',
  criado_por INTEGER NOT NULL DEFAULT 0,
  relatorios_ate TEXT NOT NULL,
  criado_em TEXT NOT NULL
) STRICT;
INSERT INTO frequencias VALUES(1,1,1,'Águias','2026-09-27','culto','19:30','21:00',0,'2026-09-30T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(2,1,1,'Águias','2026-10-04','reuniao','09:00','11:30',2024000005,'2026-10-07T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(3,1,1,'Águias','2026-10-11','reuniao','09:00','11:30',2024000005,'2026-10-14T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(4,1,1,'Águias','2026-10-18','reuniao','09:00','11:30',2024000005,'2026-10-21T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(5,1,1,'Águias','2026-10-25','culto','19:30','21:00',2024000005,'2026-10-28T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(6,1,1,'Águias','2026-11-01','evento','09:00','11:30',0,'2026-11-04T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(7,1,1,'Águias','2026-11-08','reuniao','09:00','11:30',2024000005,'2026-11-11T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(8,1,1,'Águias','2026-11-15','reuniao','09:00','11:30',2024000005,'2026-11-18T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(9,1,1,'Águias','2026-11-22','culto','19:30','21:00',2024000005,'2026-11-25T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(10,1,1,'Águias','2026-11-29','reuniao','09:00','11:30',2024000005,'2026-12-02T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(11,1,1,'Águias','2026-12-06','reuniao','09:00','11:30',0,'2026-12-09T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(12,1,1,'Águias','2026-12-13','reuniao','09:00','11:30',2024000005,'2026-12-16T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(13,1,2,'Leões','2026-09-27','culto','19:30','21:00',0,'2026-09-30T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(14,1,2,'Leões','2026-10-04','reuniao','09:00','11:30',2024000001,'2026-10-07T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(15,1,2,'Leões','2026-10-11','reuniao','09:00','11:30',2024000001,'2026-10-14T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(16,1,2,'Leões','2026-10-18','reuniao','09:00','11:30',2024000001,'2026-10-21T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(17,1,2,'Leões','2026-10-25','culto','19:30','21:00',2024000001,'2026-10-28T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(18,1,2,'Leões','2026-11-01','evento','09:00','11:30',0,'2026-11-04T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(19,1,2,'Leões','2026-11-08','reuniao','09:00','11:30',2024000001,'2026-11-11T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(20,1,2,'Leões','2026-11-15','reuniao','09:00','11:30',2024000001,'2026-11-18T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(21,1,2,'Leões','2026-11-22','culto','19:30','21:00',2024000001,'2026-11-25T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(22,1,2,'Leões','2026-11-29','reuniao','09:00','11:30',2024000001,'2026-12-02T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(23,1,2,'Leões','2026-12-06','reuniao','09:00','11:30',0,'2026-12-09T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(24,1,2,'Leões','2026-12-13','reuniao','09:00','11:30',2024000001,'2026-12-16T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(25,1,3,'Falcões','2026-09-27','culto','19:30','21:00',0,'2026-09-30T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(26,1,3,'Falcões','2026-10-04','reuniao','09:00','11:30',2024000001,'2026-10-07T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(27,1,3,'Falcões','2026-10-11','reuniao','09:00','11:30',2024000001,'2026-10-14T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(28,1,3,'Falcões','2026-10-18','reuniao','09:00','11:30',2024000001,'2026-10-21T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(29,1,3,'Falcões','2026-10-25','culto','19:30','21:00',2024000001,'2026-10-28T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(30,1,3,'Falcões','2026-11-01','evento','09:00','11:30',0,'2026-11-04T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(31,1,3,'Falcões','2026-11-08','reuniao','09:00','11:30',2024000001,'2026-11-11T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(32,1,3,'Falcões','2026-11-15','reuniao','09:00','11:30',2024000001,'2026-11-18T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(33,1,3,'Falcões','2026-11-22','culto','19:30','21:00',2024000001,'2026-11-25T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(34,1,3,'Falcões','2026-11-29','reuniao','09:00','11:30',2024000001,'2026-12-02T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(35,1,3,'Falcões','2026-12-06','reuniao','09:00','11:30',0,'2026-12-09T23:59:59Z','2026-12-15T14:35:56Z');
INSERT INTO frequencias VALUES(36,1,3,'Falcões','2026-12-13','reuniao','09:00','11:30',2024000001,'2026-12-16T23:59:59Z','2026-12-15T14:35:56Z');
CREATE TABLE frequencia_membros (
  frequencia_id INTEGER NOT NULL REFERENCES frequencias(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  presente INTEGER NOT NULL,
  classe_em_dia INTEGER NOT NULL DEFAULT 0,
  ano_biblico INTEGER NOT NULL DEFAULT 0,
  trouxe_biblia INTEGER NOT NULL DEFAULT 0,
  farda_completa INTEGER NOT NULL DEFAULT 0,
  material_completo INTEGER NOT NULL DEFAULT 0,
  tem_relatorio INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (frequencia_id, matricula)
) STRICT;
INSERT INTO frequencia_membros VALUES(1,2024000011,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(1,2024000023,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(1,2024000038,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(1,2024000007,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(1,2024000005,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(1,2024000032,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(1,2024000006,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(1,2024000017,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(1,2024000035,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(1,2024000029,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(1,2024000014,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(1,2024000020,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(1,2024000026,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(2,2024000011,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(2,2024000023,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(2,2024000038,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(2,2024000007,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(2,2024000005,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(2,2024000032,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(2,2024000006,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(2,2024000017,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(2,2024000035,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(2,2024000029,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(2,2024000014,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(2,2024000020,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(2,2024000026,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(3,2024000011,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(3,2024000023,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(3,2024000038,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(3,2024000007,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(3,2024000005,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(3,2024000032,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(3,2024000006,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(3,2024000017,1,1,1,1,1,0,1);
INSERT INTO frequencia_membros VALUES(3,2024000035,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(3,2024000029,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(3,2024000014,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(3,2024000020,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(3,2024000026,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(4,2024000011,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(4,2024000023,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(4,2024000038,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(4,2024000007,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(4,2024000005,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(4,2024000032,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(4,2024000006,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(4,2024000017,1,0,1,1,0,0,1);
INSERT INTO frequencia_membros VALUES(4,2024000035,1,0,1,1,1,0,1);
INSERT INTO frequencia_membros VALUES(4,2024000029,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(4,2024000014,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(4,2024000020,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(4,2024000026,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(5,2024000011,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(5,2024000023,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(5,2024000038,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(5,2024000007,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(5,2024000005,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(5,2024000032,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(5,2024000006,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(5,2024000017,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(5,2024000035,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(5,2024000029,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(5,2024000014,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(5,2024000020,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(5,2024000026,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(6,2024000011,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(6,2024000023,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(6,2024000038,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(6,2024000007,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(6,2024000005,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(6,2024000032,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(6,2024000006,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(6,2024000017,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(6,2024000035,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(6,2024000029,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(6,2024000014,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(6,2024000020,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(6,2024000026,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(7,2024000011,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(7,2024000023,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(7,2024000038,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(7,2024000007,1,0,1,1,1,0,1);
INSERT INTO frequencia_membros VALUES(7,2024000005,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(7,2024000032,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(7,2024000006,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(7,2024000017,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(7,2024000035,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(7,2024000029,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(7,2024000014,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(7,2024000020,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(7,2024000026,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(8,2024000011,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(8,2024000023,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(8,2024000038,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(8,2024000007,1,0,1,1,0,0,1);
INSERT INTO frequencia_membros VALUES(8,2024000005,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(8,2024000032,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(8,2024000006,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(8,2024000017,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(8,2024000035,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(8,2024000029,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(8,2024000014,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(8,2024000020,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(8,2024000026,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(9,2024000011,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(9,2024000023,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(9,2024000038,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(9,2024000007,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(9,2024000005,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(9,2024000032,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(9,2024000006,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(9,2024000017,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(9,2024000035,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(9,2024000029,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(9,2024000014,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(9,2024000020,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(9,2024000026,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(10,2024000011,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(10,2024000023,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(10,2024000038,1,0,1,1,1,0,1);
INSERT INTO frequencia_membros VALUES(10,2024000007,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(10,2024000005,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(10,2024000032,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(10,2024000006,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(10,2024000017,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(10,2024000035,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(10,2024000029,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(10,2024000014,1,1,1,1,1,1,1);
INSERT INTO frequencia_membros VALUES(10,2024000020,1,0,1,1,0,0,1);
INSERT INTO frequencia_membros VALUES(10,2024000026,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(11,2024000011,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(11,2024000023,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(11,2024000038,1,0,1,1,0,0,1);
INSERT INTO frequencia_membros VALUES(11,2024000007,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(11,2024000005,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(11,2024000032,1,1,1,1,1,1,1);
INSERT INTO frequencia_membros VALUES(11,2024000006,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(11,2024000017,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(11,2024000035,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(11,2024000029,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(11,2024000014,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(11,2024000020,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(11,2024000026,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(12,2024000011,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(12,2024000023,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(12,2024000038,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(12,2024000007,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(12,2024000005,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(12,2024000032,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(12,2024000006,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(12,2024000017,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(12,2024000035,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(12,2024000029,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(12,2024000014,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(12,2024000020,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(12,2024000026,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(13,2024000027,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(13,2024000030,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(13,2024000024,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(13,2024000033,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(13,2024000015,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(13,2024000039,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(13,2024000012,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(13,2024000018,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(13,2024000008,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(13,2024000036,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(13,2024000021,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(14,2024000027,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(14,2024000030,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(14,2024000024,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(14,2024000033,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(14,2024000015,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(14,2024000039,1,1,1,1,1,1,1);
INSERT INTO frequencia_membros VALUES(14,2024000012,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(14,2024000018,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(14,2024000008,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(14,2024000036,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(14,2024000021,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(15,2024000027,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(15,2024000030,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(15,2024000024,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(15,2024000033,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(15,2024000015,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(15,2024000039,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(15,2024000012,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(15,2024000018,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(15,2024000008,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(15,2024000036,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(15,2024000021,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(16,2024000027,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(16,2024000030,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(16,2024000024,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(16,2024000033,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(16,2024000015,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(16,2024000039,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(16,2024000012,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(16,2024000018,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(16,2024000008,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(16,2024000036,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(16,2024000021,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(17,2024000027,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(17,2024000030,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(17,2024000024,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(17,2024000033,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(17,2024000015,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(17,2024000039,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(17,2024000012,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(17,2024000018,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(17,2024000008,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(17,2024000036,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(17,2024000021,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(18,2024000027,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(18,2024000030,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(18,2024000024,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(18,2024000033,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(18,2024000015,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(18,2024000039,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(18,2024000012,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(18,2024000018,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(18,2024000008,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(18,2024000036,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(18,2024000021,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(19,2024000027,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(19,2024000030,1,0,1,1,0,0,1);
INSERT INTO frequencia_membros VALUES(19,2024000024,1,1,1,1,1,1,1);
INSERT INTO frequencia_membros VALUES(19,2024000033,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(19,2024000015,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(19,2024000039,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(19,2024000012,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(19,2024000018,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(19,2024000008,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(19,2024000036,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(19,2024000021,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(20,2024000027,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(20,2024000030,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(20,2024000024,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(20,2024000033,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(20,2024000015,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(20,2024000039,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(20,2024000012,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(20,2024000018,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(20,2024000008,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(20,2024000036,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(20,2024000021,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(21,2024000027,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(21,2024000030,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(21,2024000024,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(21,2024000033,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(21,2024000015,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(21,2024000039,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(21,2024000012,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(21,2024000018,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(21,2024000008,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(21,2024000036,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(21,2024000021,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(22,2024000027,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(22,2024000030,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(22,2024000024,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(22,2024000033,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(22,2024000015,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(22,2024000039,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(22,2024000012,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(22,2024000018,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(22,2024000008,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(22,2024000036,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(22,2024000021,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(23,2024000027,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(23,2024000030,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(23,2024000024,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(23,2024000033,1,1,1,1,1,0,1);
INSERT INTO frequencia_membros VALUES(23,2024000015,1,0,1,1,1,0,1);
INSERT INTO frequencia_membros VALUES(23,2024000039,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(23,2024000012,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(23,2024000018,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(23,2024000008,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(23,2024000036,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(23,2024000021,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(24,2024000027,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(24,2024000030,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(24,2024000024,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(24,2024000033,1,0,1,1,0,0,1);
INSERT INTO frequencia_membros VALUES(24,2024000015,1,0,1,1,0,0,1);
INSERT INTO frequencia_membros VALUES(24,2024000039,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(24,2024000012,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(24,2024000018,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(24,2024000008,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(24,2024000036,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(24,2024000021,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(25,2024000037,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(25,2024000034,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(25,2024000016,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(25,2024000022,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(25,2024000019,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(25,2024000028,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(25,2024000025,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(25,2024000013,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(25,2024000040,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(25,2024000031,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(26,2024000037,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(26,2024000034,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(26,2024000016,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(26,2024000022,1,0,1,1,1,0,1);
INSERT INTO frequencia_membros VALUES(26,2024000019,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(26,2024000028,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(26,2024000025,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(26,2024000013,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(26,2024000040,1,1,1,1,1,0,1);
INSERT INTO frequencia_membros VALUES(26,2024000031,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(27,2024000037,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(27,2024000034,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(27,2024000016,1,1,1,1,1,1,1);
INSERT INTO frequencia_membros VALUES(27,2024000022,1,0,1,1,0,0,1);
INSERT INTO frequencia_membros VALUES(27,2024000019,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(27,2024000028,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(27,2024000025,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(27,2024000013,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(27,2024000040,1,0,1,1,0,0,1);
INSERT INTO frequencia_membros VALUES(27,2024000031,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(28,2024000037,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(28,2024000034,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(28,2024000016,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(28,2024000022,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(28,2024000019,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(28,2024000028,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(28,2024000025,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(28,2024000013,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(28,2024000040,1,0,1,1,0,0,1);
INSERT INTO frequencia_membros VALUES(28,2024000031,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(29,2024000037,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(29,2024000034,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(29,2024000016,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(29,2024000022,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(29,2024000019,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(29,2024000028,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(29,2024000025,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(29,2024000013,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(29,2024000040,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(29,2024000031,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(30,2024000037,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(30,2024000034,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(30,2024000016,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(30,2024000022,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(30,2024000019,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(30,2024000028,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(30,2024000025,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(30,2024000013,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(30,2024000040,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(30,2024000031,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(31,2024000037,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(31,2024000034,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(31,2024000016,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(31,2024000022,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(31,2024000019,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(31,2024000028,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(31,2024000025,1,1,1,1,1,0,1);
INSERT INTO frequencia_membros VALUES(31,2024000013,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(31,2024000040,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(31,2024000031,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(32,2024000037,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(32,2024000034,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(32,2024000016,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(32,2024000022,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(32,2024000019,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(32,2024000028,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(32,2024000025,1,0,1,1,0,0,1);
INSERT INTO frequencia_membros VALUES(32,2024000013,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(32,2024000040,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(32,2024000031,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(33,2024000037,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(33,2024000034,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(33,2024000016,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(33,2024000022,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(33,2024000019,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(33,2024000028,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(33,2024000025,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(33,2024000013,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(33,2024000040,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(33,2024000031,1,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(34,2024000037,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(34,2024000034,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(34,2024000016,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(34,2024000022,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(34,2024000019,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(34,2024000028,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(34,2024000025,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(34,2024000013,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(34,2024000040,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(34,2024000031,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(35,2024000037,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(35,2024000034,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(35,2024000016,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(35,2024000022,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(35,2024000019,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(35,2024000028,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(35,2024000025,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(35,2024000013,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(35,2024000040,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(35,2024000031,1,1,0,1,1,1,1);
INSERT INTO frequencia_membros VALUES(36,2024000037,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(36,2024000034,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(36,2024000016,1,1,0,0,1,1,1);
INSERT INTO frequencia_membros VALUES(36,2024000022,1,1,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(36,2024000019,0,0,0,0,0,0,0);
INSERT INTO frequencia_membros VALUES(36,2024000028,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(36,2024000025,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(36,2024000013,1,1,0,1,1,0,1);
INSERT INTO frequencia_membros VALUES(36,2024000040,1,0,1,1,0,1,1);
INSERT INTO frequencia_membros VALUES(36,2024000031,1,1,0,1,1,1,1);
CREATE TABLE tarefas (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  prazo TEXT NOT NULL DEFAULT '',
  nota_maxima REAL NOT NULL DEFAULT 10,
  tipo_resposta TEXT NOT NULL DEFAULT 'texto' CHECK (tipo_resposta IN ('texto', 'questoes')),
  criado_via TEXT NOT NULL DEFAULT 'quarvo',
  criado_por INTEGER,
  criado_em TEXT NOT NULL,
  deletado INTEGER NOT NULL DEFAULT 0
) STRICT;
INSERT INTO tarefas VALUES(1,1,'Relatório da caminhada ecológica','Escreva o que você observou na caminhada de sábado.','2030-06-30',10.0,'texto','quarvo',2024000001,'2026-12-15T14:35:56Z',0);
INSERT INTO tarefas VALUES(2,1,'Nós e amarras','Revisão para a especialidade.','2030-05-10',10.0,'questoes','quarvo',2024000005,'2026-12-15T14:35:56Z',0);
INSERT INTO tarefas VALUES(3,1,'Primeiros socorros básicos','','',10.0,'questoes','quarvo',2024000001,'2026-12-15T14:35:56Z',0);
INSERT INTO tarefas VALUES(4,1,'Hino dos Desbravadores','Escreva a primeira estrofe do hino.','2030-04-01',10.0,'texto','discord',2024000001,'2026-12-15T14:35:56Z',0);
INSERT INTO tarefas VALUES(5,1,'Escala da cantina','Combinem a escala da unidade para o mês.','',10.0,'texto','quarvo',2024000001,'2026-12-15T14:35:56Z',0);
CREATE TABLE tarefa_destinos (
  tarefa_id INTEGER NOT NULL REFERENCES tarefas(id) ON DELETE CASCADE,
  destino TEXT NOT NULL,
  PRIMARY KEY (tarefa_id, destino)
) STRICT;
INSERT INTO tarefa_destinos VALUES(1,'clube');
INSERT INTO tarefa_destinos VALUES(2,'Águias');
INSERT INTO tarefa_destinos VALUES(3,'clube');
INSERT INTO tarefa_destinos VALUES(4,'clube');
INSERT INTO tarefa_destinos VALUES(5,'Leões');
CREATE TABLE tarefa_questoes (
  id INTEGER PRIMARY KEY,
  tarefa_id INTEGER NOT NULL REFERENCES tarefas(id) ON DELETE CASCADE,
  posicao INTEGER NOT NULL,
  dados TEXT NOT NULL CHECK (json_valid(dados)),
  UNIQUE (tarefa_id, posicao)
) STRICT;
INSERT INTO tarefa_questoes VALUES(1,2,0,'{"enunciado":"Qual nó é usado para unir duas cordas de mesma espessura?","opcoes":["Nó direito","Lais de guia","Volta do fiel"],"ordem_original":1,"pontos":4,"resposta_correta":"Nó direito","tipo":"multipla"}');
INSERT INTO tarefa_questoes VALUES(2,2,1,'{"enunciado":"Descreva uma situação de acampamento em que você usaria o lais de guia.","opcoes":[],"ordem_original":2,"pontos":6,"tipo":"subjetiva"}');
INSERT INTO tarefa_questoes VALUES(3,3,0,'{"enunciado":"Em uma queimadura leve, deve-se resfriar o local com água corrente.","opcoes":[],"ordem_original":1,"pontos":3,"resposta_correta":"Verdadeiro","tipo":"verdadeiro_falso"}');
INSERT INTO tarefa_questoes VALUES(4,3,1,'{"classificadores":["Curativo","Limpeza"],"enunciado":"Classifique cada item do kit.","opcoes":["Gaze","Soro fisiológico"],"ordem_original":2,"pontos":3,"respostas_classificacao":["Curativo","Limpeza"],"tipo":"classificacao"}');
INSERT INTO tarefa_questoes VALUES(5,3,2,'{"enunciado":"Explique o que fazer diante de uma torção no tornozelo.","opcoes":[],"ordem_original":3,"pontos":4,"tipo":"subjetiva"}');
CREATE TABLE tarefa_respostas (
  id INTEGER PRIMARY KEY,
  tarefa_id INTEGER NOT NULL REFERENCES tarefas(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  resposta TEXT NOT NULL DEFAULT '',
  respostas_questoes TEXT NOT NULL DEFAULT '[]' CHECK (json_valid(respostas_questoes)),
  status TEXT NOT NULL DEFAULT 'salva',
  nota REAL,
  notas_subjetivas TEXT NOT NULL DEFAULT '{}' CHECK (json_valid(notas_subjetivas)),
  edicoes INTEGER NOT NULL DEFAULT 0,
  corrigido_por INTEGER,
  criado_em TEXT NOT NULL,
  atualizado_em TEXT NOT NULL,
  UNIQUE (tarefa_id, matricula)
) STRICT;
INSERT INTO tarefa_respostas VALUES(1,2,2024000006,'','[{"questao_idx":0,"resposta":"Nó direito"},{"questao_idx":1,"resposta":"No acampamento da unidade, para resgatar alguém."}]','salva',NULL,'{}',0,NULL,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO tarefa_respostas VALUES(2,3,2024000006,'','[{"questao_idx":0,"resposta":"Verdadeiro"},{"questao_idx":1,"resposta":"{\"0\":\"Curativo\",\"1\":\"Limpeza\"}"},{"questao_idx":2,"resposta":"Imobilizar e aplicar gelo."}]','em_correcao',NULL,'{}',0,NULL,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO tarefa_respostas VALUES(3,4,2024000006,'Nós somos os Desbravadores, os servos do Rei dos reis…','[]','corrigida',9.0,'{"0":9}',0,2024000005,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO tarefa_respostas VALUES(4,2,2024000011,'','[{"questao_idx":0,"resposta":"Lais de guia"},{"questao_idx":1,"resposta":"Para amarrar a lona."}]','em_correcao',NULL,'{}',0,NULL,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
INSERT INTO tarefa_respostas VALUES(5,3,2024000012,'','[{"questao_idx":0,"resposta":"Falso"},{"questao_idx":1,"resposta":"{\"0\":\"Limpeza\"}"},{"questao_idx":2,"resposta":""}]','salva',NULL,'{}',0,NULL,'2026-12-15T14:35:56Z','2026-12-15T14:35:56Z');
CREATE TABLE testes (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  especialidade TEXT NOT NULL,
  nome_teste TEXT NOT NULL DEFAULT '',
  nota_maxima REAL NOT NULL DEFAULT 10,
  liberado INTEGER NOT NULL DEFAULT 0,
  data_liberacao TEXT NOT NULL DEFAULT '',
  hora_liberacao TEXT NOT NULL DEFAULT '',
  criado_via TEXT NOT NULL DEFAULT 'quarvo',
  criado_por INTEGER,
  criado_em TEXT NOT NULL,
  deletado INTEGER NOT NULL DEFAULT 0
) STRICT;
INSERT INTO testes VALUES(1,1,'Nós e Amarras','Nós e Amarras',10.0,1,'','','quarvo',2024000001,'2026-12-15T14:35:56Z',0);
INSERT INTO testes VALUES(2,1,'Arte de Contar Histórias','Arte de Contar Histórias',10.0,1,'','','discord',2024000001,'2026-12-15T14:35:56Z',0);
INSERT INTO testes VALUES(3,1,'Primeiros Socorros','Primeiros Socorros',10.0,0,'','','quarvo',2024000001,'2026-12-15T14:35:56Z',0);
INSERT INTO testes VALUES(4,1,'Astronomia','Astronomia',10.0,0,'2030-03-15','19:30','quarvo',2024000001,'2026-12-15T14:35:56Z',0);
CREATE TABLE teste_questoes (
  id INTEGER PRIMARY KEY,
  teste_id INTEGER NOT NULL REFERENCES testes(id) ON DELETE CASCADE,
  posicao INTEGER NOT NULL,
  dados TEXT NOT NULL CHECK (json_valid(dados)),
  UNIQUE (teste_id, posicao)
) STRICT;
INSERT INTO teste_questoes VALUES(1,1,0,'{"enunciado":"Qual nó forma uma alça que não corre?","opcoes":["Lais de guia","Nó corrediço","Nó de escota"],"ordem_original":1,"pontos":2,"resposta_correta":"Lais de guia","tipo":"multipla"}');
INSERT INTO teste_questoes VALUES(2,1,1,'{"enunciado":"O nó direito serve para unir cordas de espessuras muito diferentes.","opcoes":[],"ordem_original":2,"pontos":1,"resposta_correta":"Falso","tipo":"verdadeiro_falso"}');
INSERT INTO teste_questoes VALUES(3,1,2,'{"enunciado":"Julgue as afirmações.","opcoes":["A volta do fiel prende uma corda a um poste.","O nó de escota é um nó de emenda para cordas iguais."],"ordem_original":3,"pontos":2,"respostas_vf":[true,false],"tipo":"multipla_vf"}');
INSERT INTO teste_questoes VALUES(4,1,3,'{"colunas_direita":["Unir cordas iguais","Prender a um poste","Alça fixa"],"colunas_esquerda":["Nó direito","Volta do fiel","Lais de guia"],"enunciado":"Associe cada nó ao seu uso.","opcoes":[],"ordem_original":4,"pontos":2,"tipo":"associar_coluna"}');
INSERT INTO teste_questoes VALUES(5,1,4,'{"classificadores":["Emenda","Amarra"],"enunciado":"Classifique os nós.","opcoes":["Nó de escota","Volta redonda"],"ordem_original":5,"pontos":1,"respostas_classificacao":["Emenda","Amarra"],"tipo":"classificacao"}');
INSERT INTO teste_questoes VALUES(6,1,5,'{"enunciado":"Por que é importante saber desatar um nó com facilidade?","opcoes":[],"ordem_original":6,"pontos":1,"tipo":"subjetiva"}');
INSERT INTO teste_questoes VALUES(7,1,6,'{"enunciado":"Explique o uso de cada nó em um acampamento.","itens_subjetivos":["Nó direito","Lais de guia"],"opcoes":[],"ordem_original":7,"pontos":1,"tipo":"subjetiva_itens"}');
INSERT INTO teste_questoes VALUES(8,2,0,'{"enunciado":"Uma boa história tem começo, meio e fim.","opcoes":[],"ordem_original":1,"pontos":5,"resposta_correta":"Verdadeiro","tipo":"verdadeiro_falso"}');
INSERT INTO teste_questoes VALUES(9,2,1,'{"enunciado":"Qual recurso prende a atenção das crianças?","opcoes":["Mudar a voz dos personagens","Ler sem pausas"],"ordem_original":2,"pontos":5,"resposta_correta":"Mudar a voz dos personagens","tipo":"multipla"}');
INSERT INTO teste_questoes VALUES(10,3,0,'{"enunciado":"Em uma queimadura leve, deve-se resfriar o local com água corrente.","opcoes":[],"ordem_original":1,"pontos":3,"resposta_correta":"Verdadeiro","tipo":"verdadeiro_falso"}');
INSERT INTO teste_questoes VALUES(11,3,1,'{"classificadores":["Curativo","Limpeza"],"enunciado":"Classifique cada item do kit.","opcoes":["Gaze","Soro fisiológico"],"ordem_original":2,"pontos":3,"respostas_classificacao":["Curativo","Limpeza"],"tipo":"classificacao"}');
INSERT INTO teste_questoes VALUES(12,3,2,'{"enunciado":"Explique o que fazer diante de uma torção no tornozelo.","opcoes":[],"ordem_original":3,"pontos":4,"tipo":"subjetiva"}');
INSERT INTO teste_questoes VALUES(13,4,0,'{"enunciado":"Cite três constelações visíveis no hemisfério sul.","opcoes":[],"ordem_original":1,"pontos":10,"tipo":"subjetiva"}');
CREATE TABLE teste_respostas (
  id INTEGER PRIMARY KEY,
  teste_id INTEGER NOT NULL REFERENCES testes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  respostas TEXT NOT NULL CHECK (json_valid(respostas)),
  nota REAL,
  status_correcao TEXT NOT NULL DEFAULT 'pendente',
  corrigido INTEGER NOT NULL DEFAULT 0,
  observacao TEXT NOT NULL DEFAULT '',
  notas_subjetivas TEXT NOT NULL DEFAULT '{}' CHECK (json_valid(notas_subjetivas)),
  corrigido_por INTEGER,
  enviado_em TEXT NOT NULL,
  UNIQUE (teste_id, matricula)
) STRICT;
INSERT INTO teste_respostas VALUES(1,1,2024000011,'["Lais de guia","Falso","{\"0\":\"V\",\"1\":\"V\"}","{\"0\":\"Unir cordas iguais\",\"1\":\"Prender a um poste\",\"2\":\"Alça fixa\"}","{\"0\":\"Emenda\",\"1\":\"Amarra\"}","Para poder soltar depressa em uma emergência.","{\"0\":\"Unir cordas\",\"1\":\"Resgate\"}"]',8.5,'corrigido',1,'Muito bem! Revise o nó de escota.','{"5":1,"6":0.5}',2024000005,'2026-12-15T14:35:56Z');
CREATE TABLE eventos (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  data TEXT NOT NULL DEFAULT '',
  hora TEXT NOT NULL DEFAULT '',
  local TEXT NOT NULL DEFAULT '',
  vagas INTEGER NOT NULL DEFAULT 0 CHECK (vagas >= 0),
  onibus INTEGER NOT NULL DEFAULT 0,
  criado_por INTEGER,
  criado_em TEXT NOT NULL
) STRICT;
CREATE TABLE responsaveis_salvos (
  id INTEGER PRIMARY KEY,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  cpf TEXT NOT NULL DEFAULT '',
  telefone TEXT NOT NULL DEFAULT '',
  nascimento TEXT NOT NULL DEFAULT '',
  criado_em TEXT NOT NULL
) STRICT;
CREATE TABLE evento_inscricoes (
  id INTEGER PRIMARY KEY,
  evento_id INTEGER NOT NULL REFERENCES eventos(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  desbravador_nome TEXT NOT NULL,
  desbravador_cpf TEXT NOT NULL DEFAULT '',
  desbravador_telefone TEXT NOT NULL DEFAULT '',
  desbravador_nascimento TEXT NOT NULL DEFAULT '',
  responsavel_id INTEGER REFERENCES responsaveis_salvos(id) ON DELETE SET NULL,
  responsavel_nome TEXT NOT NULL DEFAULT '',
  responsavel_cpf TEXT NOT NULL DEFAULT '',
  responsavel_telefone TEXT NOT NULL DEFAULT '',
  responsavel_nascimento TEXT NOT NULL DEFAULT '',
  criado_em TEXT NOT NULL,
  UNIQUE (evento_id, matricula)
) STRICT;
CREATE TABLE movimentos_tesouraria (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  tipo TEXT NOT NULL CHECK (tipo IN ('receita', 'despesa')),
  valor_centavos INTEGER NOT NULL CHECK (valor_centavos >= 0),
  categoria TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE SET NULL,
  data TEXT NOT NULL,
  criado_por INTEGER,
  criado_em TEXT NOT NULL
) STRICT;
CREATE TABLE mensalidades (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  periodo TEXT NOT NULL CHECK (length(periodo) = 7),
  valor_centavos INTEGER NOT NULL CHECK (valor_centavos >= 0),
  pago_em TEXT NOT NULL,
  registrado_por INTEGER,
  UNIQUE (matricula, periodo)
) STRICT;
CREATE TABLE almoxarifado_itens (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  quantidade INTEGER NOT NULL DEFAULT 0 CHECK (quantidade >= 0),
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE SET NULL,
  criado_em TEXT NOT NULL
) STRICT;
CREATE TABLE almoxarifado_retiradas (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  item_id INTEGER REFERENCES almoxarifado_itens(id) ON DELETE SET NULL,
  item_nome TEXT NOT NULL,
  membro_matricula INTEGER NOT NULL,
  membro_nome TEXT NOT NULL DEFAULT '',
  quantidade INTEGER NOT NULL CHECK (quantidade > 0),
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE SET NULL,
  solicitante_matricula INTEGER,
  status TEXT NOT NULL DEFAULT 'pendente' CHECK (status IN ('pendente', 'aprovado', 'rejeitado')),
  decidido_por INTEGER,
  decidido_em TEXT,
  criado_em TEXT NOT NULL
) STRICT;
CREATE TABLE zezozuvorod_movimentos (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE CASCADE,
  matricula INTEGER REFERENCES membros(matricula) ON DELETE CASCADE,
  quantidade INTEGER NOT NULL,
  motivo TEXT NOT NULL,
  tipo TEXT NOT NULL CHECK (tipo IN ('atividade', 'teste', 'evento', 'penalidade')),
  registrado_por INTEGER,
  criado_em TEXT NOT NULL
) STRICT;
CREATE TABLE solicitacoes (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  tipo TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'pendente' CHECK (status IN ('pendente', 'aprovado', 'recusado')),
  matricula INTEGER REFERENCES membros(matricula) ON DELETE CASCADE,
  nome TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  dados_extras TEXT NOT NULL DEFAULT '{}' CHECK (json_valid(dados_extras)),
  motivo_recusa TEXT NOT NULL DEFAULT '',
  decidido_por INTEGER,
  decidido_em TEXT,
  criado_em TEXT NOT NULL
) STRICT;
CREATE TABLE alteracoes_pendentes (
  id INTEGER PRIMARY KEY,
  solicitacao_id INTEGER REFERENCES solicitacoes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  campos TEXT NOT NULL CHECK (json_valid(campos)),
  status TEXT NOT NULL DEFAULT 'pendente' CHECK (status IN ('pendente', 'aprovado', 'recusado')),
  criado_em TEXT NOT NULL
) STRICT;
CREATE TABLE reunioes (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  data TEXT NOT NULL,
  hora_inicio TEXT NOT NULL DEFAULT '',
  hora_fim TEXT NOT NULL DEFAULT '',
  oracao_inicial TEXT NOT NULL DEFAULT '',
  oracao_final TEXT NOT NULL DEFAULT '',
  devocional TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL DEFAULT 'planejamento',
  criado_por INTEGER,
  criado_em TEXT NOT NULL,
  finalizada_em TEXT
) STRICT;
CREATE TABLE reuniao_presentes (
  reuniao_id INTEGER NOT NULL REFERENCES reunioes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL,
  nome TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (reuniao_id, matricula)
) STRICT;
CREATE TABLE reuniao_topicos (
  id INTEGER PRIMARY KEY,
  reuniao_id INTEGER NOT NULL REFERENCES reunioes(id) ON DELETE CASCADE,
  posicao INTEGER NOT NULL,
  titulo TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  responsavel_topico TEXT NOT NULL DEFAULT '',
  decisao TEXT NOT NULL DEFAULT '',
  fechado INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE TABLE reuniao_votos (
  topico_id INTEGER NOT NULL REFERENCES reuniao_topicos(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL,
  voto TEXT NOT NULL CHECK (voto IN ('favor', 'contra')),
  PRIMARY KEY (topico_id, matricula)
) STRICT;
CREATE TABLE programas_reuniao (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  data TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'planejada'
    CHECK (status IN ('planejada', 'em_andamento', 'concluida')),
  indice_atual INTEGER NOT NULL DEFAULT 0,
  criado_por INTEGER,
  criado_em TEXT NOT NULL
) STRICT;
CREATE TABLE programa_atividades (
  id INTEGER PRIMARY KEY,
  programa_id INTEGER NOT NULL REFERENCES programas_reuniao(id) ON DELETE CASCADE,
  posicao INTEGER NOT NULL,
  nome TEXT NOT NULL,
  minutos INTEGER NOT NULL DEFAULT 10,
  icone TEXT NOT NULL DEFAULT '',
  padrao INTEGER,
  extras TEXT NOT NULL DEFAULT '{}' CHECK (json_valid(extras)),
  UNIQUE (programa_id, posicao)
) STRICT;
CREATE TABLE oficios (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  numero INTEGER NOT NULL,
  ano INTEGER NOT NULL,
  data TEXT NOT NULL,
  cidade TEXT NOT NULL DEFAULT '',
  titulo TEXT NOT NULL DEFAULT '',
  assunto TEXT NOT NULL DEFAULT '',
  saudacao TEXT NOT NULL DEFAULT '',
  corpo TEXT NOT NULL DEFAULT '[]' CHECK (json_valid(corpo)),
  destinatario_tratamento TEXT NOT NULL DEFAULT 'Ao Senhor',
  destinatario_nome TEXT NOT NULL DEFAULT '',
  destinatario_cargo TEXT NOT NULL DEFAULT '',
  destinatario_instituicao TEXT NOT NULL DEFAULT '',
  diretor_nome TEXT NOT NULL DEFAULT '',
  diretor_cargo TEXT NOT NULL DEFAULT '',
  nome_clube TEXT NOT NULL DEFAULT '',
  endereco_igreja TEXT NOT NULL DEFAULT '',
  telefone_contato TEXT NOT NULL DEFAULT '',
  tipo_clube TEXT NOT NULL DEFAULT 'desbravadores',
  pdf BLOB,
  pdf_gerado INTEGER NOT NULL DEFAULT 0,
  criado_por INTEGER,
  criado_em TEXT NOT NULL,
  UNIQUE (clube_id, ano, numero)
) STRICT;
CREATE TABLE notificacoes (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  mensagem TEXT NOT NULL DEFAULT '',
  tipo TEXT NOT NULL DEFAULT 'aviso',
  prioridade TEXT NOT NULL DEFAULT 'normal',
  alvo TEXT NOT NULL DEFAULT 'clube' CHECK (alvo IN ('clube', 'unidade', 'membro')),
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE CASCADE,
  destinatario_matricula INTEGER REFERENCES membros(matricula) ON DELETE CASCADE,
  questoes TEXT NOT NULL DEFAULT '[]' CHECK (json_valid(questoes)),
  enviado_por INTEGER,
  nome_enviado TEXT NOT NULL DEFAULT '',
  criado_em TEXT NOT NULL
) STRICT;
CREATE TABLE notificacao_leituras (
  notificacao_id INTEGER NOT NULL REFERENCES notificacoes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  lido_em TEXT NOT NULL,
  PRIMARY KEY (notificacao_id, matricula)
) STRICT;
CREATE TABLE notificacao_interesses (
  notificacao_id INTEGER NOT NULL REFERENCES notificacoes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  interessado INTEGER NOT NULL,
  PRIMARY KEY (notificacao_id, matricula)
) STRICT;
CREATE TABLE notificacao_respostas (
  notificacao_id INTEGER NOT NULL REFERENCES notificacoes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  respostas TEXT NOT NULL CHECK (json_valid(respostas)),
  respondido_em TEXT NOT NULL,
  PRIMARY KEY (notificacao_id, matricula)
) STRICT;
CREATE TABLE materiais (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  categoria TEXT NOT NULL DEFAULT 'Geral',
  link TEXT NOT NULL,
  publico TEXT NOT NULL DEFAULT 'clube' CHECK (publico IN ('clube', 'unidade')),
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE CASCADE,
  autor_matricula INTEGER,
  nome_autor TEXT NOT NULL DEFAULT '',
  criado_em TEXT NOT NULL
) STRICT;
CREATE TABLE reportes (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER REFERENCES clubes(id) ON DELETE SET NULL,
  matricula INTEGER REFERENCES membros(matricula) ON DELETE SET NULL,
  nome TEXT NOT NULL DEFAULT '',
  origem TEXT NOT NULL DEFAULT 'desktop',
  categoria TEXT NOT NULL DEFAULT 'bug',
  prioridade TEXT NOT NULL DEFAULT 'normal',
  titulo TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  passos TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL DEFAULT 'recebido' CHECK (status IN ('recebido', 'em_analise', 'resolvido')),
  criado_em TEXT NOT NULL,
  atualizado_em TEXT NOT NULL
) STRICT;
CREATE INDEX membros_clube ON membros(clube_id, unidade_id);
CREATE INDEX sessoes_membro ON sessoes(matricula);
CREATE INDEX codigos_membro ON codigos_verificacao(matricula, canal);
CREATE INDEX frequencias_clube ON frequencias(clube_id, data);
CREATE INDEX frequencia_membros_membro ON frequencia_membros(matricula);
CREATE INDEX movimentos_clube ON movimentos_tesouraria(clube_id, data);
CREATE INDEX zezozuvorod_clube ON zezozuvorod_movimentos(clube_id, unidade_id);
CREATE INDEX solicitacoes_clube ON solicitacoes(clube_id, status);
CREATE INDEX reuniao_topicos_ordem ON reuniao_topicos(reuniao_id, posicao);
CREATE INDEX notificacoes_clube ON notificacoes(clube_id, criado_em);
COMMIT;
