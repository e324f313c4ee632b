import { useEffect, useMemo, useRef, useState, type FormEvent } from 'react';
import {
  Check,
  CircleCheck,
  ClipboardCopy,
  KeyRound,
  Lock,
  Mail,
  Pencil,
  RefreshCw,
  Search,
  ShieldCheck,
  UserRound,
  Users,
  X,
} from 'lucide-react';
import type { Member } from '../../core/api/member';
import { Page } from '../../core/frame/elements';
import { initialsAsWritten } from '../../core/text/initials';
import { correctEmail, resetAccess, searchMembers } from './api';
import {
  accessCounters,
  canReset,
  credentialText,
  emailDraft,
  maskBirthDate,
  registrationDigits,
  type Credentials,
  type MemberRow,
} from './rules';
import './access.css';

const messageOf = (failure: unknown, fallback: string) =>
  failure instanceof Error && failure.message ? failure.message : fallback;

export function AccessScreen({ member }: { member: Member | null }) {
  const [text, setText] = useState('');
  const [members, setMembers] = useState<MemberRow[]>([]);
  const [searching, setSearching] = useState(true);
  const [searched, setSearched] = useState(false);
  const [message, setMessage] = useState('');
  const [editing, setEditing] = useState<MemberRow | null>(null);
  const [draft, setDraft] = useState('');
  const [savingEmail, setSavingEmail] = useState(false);
  const [resetNumber, setResetNumber] = useState('');
  const [birthDate, setBirthDate] = useState('');
  const [resetting, setResetting] = useState(false);
  const [credentials, setCredentials] = useState<Credentials | null>(null);
  const [copied, setCopied] = useState(false);
  const resetPanel = useRef<HTMLElement>(null);

  const search = async (query: string) => {
    setSearching(true);
    setMessage('');
    try {
      setMembers(await searchMembers(query));
      setSearched(true);
    } catch (failure) {
      setMessage(messageOf(failure, 'Não foi possível buscar os membros.'));
    } finally {
      setSearching(false);
    }
  };

  useEffect(() => {
    void search('');
  }, []);

  const counts = useMemo(() => accessCounters(members), [members]);

  const startEditing = (m: MemberRow) => {
    setEditing(m);
    setDraft(m.email ?? '');
    setMessage('');
  };

  const saveEmail = async () => {
    if (!editing) return;
    const email = emailDraft(draft);
    if (!email) {
      setMessage('Informe um e-mail válido.');
      return;
    }
    setSavingEmail(true);
    setMessage('');
    try {
      await correctEmail(editing.matricula, email);
      setMembers((list) => list.map((m) => (m.matricula === editing.matricula ? { ...m, email } : m)));
      setEditing(null);
      setMessage('E-mail atualizado com sucesso.');
    } catch (failure) {
      setMessage(messageOf(failure, 'Não foi possível atualizar o e-mail.'));
    } finally {
      setSavingEmail(false);
    }
  };

  const shortcut = (m: MemberRow) => {
    setResetNumber(String(m.matricula));
    setBirthDate('');
    setCredentials(null);
    setMessage('');
    resetPanel.current?.scrollIntoView?.({ behavior: 'smooth', block: 'center' });
  };

  const reset = async (event: FormEvent) => {
    event.preventDefault();
    if (!canReset(resetNumber, birthDate, resetting)) return;
    setResetting(true);
    setCredentials(null);
    setMessage('');
    try {
      setCredentials(await resetAccess(resetNumber, birthDate));
    } catch (failure) {
      setMessage(messageOf(failure, 'Não foi possível redefinir o acesso.'));
    } finally {
      setResetting(false);
    }
  };

  const copy = async () => {
    if (!credentials) return;
    try {
      await navigator.clipboard.writeText(credentialText(credentials));
      setCopied(true);
      setTimeout(() => setCopied(false), 1800);
    } catch {
      // The button keeps its text: nothing was copied.
    }
  };

  const tiles = [
    { icon: <Users size={20} aria-hidden="true" />, value: counts.found, label: 'membros encontrados' },
    { icon: <CircleCheck size={20} aria-hidden="true" />, value: counts.active, label: 'cadastros ativos' },
    { icon: <UserRound size={20} aria-hidden="true" />, value: counts.units, label: 'unidades na consulta' },
    { icon: <Lock size={20} aria-hidden="true" />, value: 'Protegido', label: 'confirmação de identidade' },
  ];

  return (
    <Page className="admin-screen access-screen">
      <header className="panel access-hero">
        <span className="access-hero-tile">
          <KeyRound size={30} aria-hidden="true" />
        </span>
        <div className="access-hero-text">
          <span className="eyebrow">SEGURANÇA E IDENTIDADE</span>
          <h1>Controle de Acessos</h1>
          <p>Localize membros, corrija o e-mail cadastrado e gere credenciais temporárias com confirmação segura.</p>
        </div>
        <div className="access-operator">
          <ShieldCheck size={22} aria-hidden="true" />
          <div>
            <small>Operador autorizado</small>
            <strong>{member?.nome}</strong>
            <span>{member?.funcao}</span>
          </div>
        </div>
      </header>

      <section className="access-tiles" aria-label="Resumo">
        {tiles.map((t) => (
          <div key={t.label} className="panel access-tile">
            {t.icon}
            <strong>{t.value}</strong>
            <span>{t.label}</span>
          </div>
        ))}
      </section>

      {message && (
        <p className="panel access-message" role="status">
          {message}
        </p>
      )}

      <section className="panel access-search">
        <div className="access-search-head">
          <div>
            <span className="eyebrow">LOCALIZAR MEMBRO</span>
            <h2>Usuários do clube</h2>
            <p>Pesquise pelo nome completo ou pelos números da matrícula.</p>
          </div>
          <small>Até 50 resultados por consulta</small>
        </div>
        <form
          className="access-search-form"
          onSubmit={(e) => {
            e.preventDefault();
            void search(text);
          }}
        >
          <Search size={16} aria-hidden="true" />
          <input value={text} placeholder="Buscar por nome ou matrícula..." aria-label="Buscar membros" onChange={(e) => setText(e.target.value)} />
          {text && (
            <button
              type="button"
              className="btn btn-ghost small icon"
              aria-label="Limpar busca"
              onClick={() => {
                setText('');
                void search('');
              }}
            >
              <X size={15} aria-hidden="true" />
            </button>
          )}
          <button type="submit" className="btn btn-primary" disabled={searching}>
            {searching ? (
              <>
                <RefreshCw size={15} className="spin" aria-hidden="true" /> Buscando
              </>
            ) : (
              <>
                <Search size={15} aria-hidden="true" /> Buscar
              </>
            )}
          </button>
        </form>

        {!searching && (
          <ul className="access-rows">
            {members.map((m) => (
              <li key={String(m.matricula)} className="access-row" aria-label={m.nome}>
                <span className="access-avatar">{initialsAsWritten(m.nome)}</span>
                <div className="access-identity">
                  <strong>{m.nome}</strong>
                  <span>
                    {m.matricula} · {m.unidade || 'Sem unidade'}
                  </span>
                  <small>{m.funcao || 'Membro'}</small>
                </div>
                <div className="access-email">
                  <small>E-mail de acesso</small>
                  {editing?.matricula === m.matricula ? (
                    <div className="access-email-edit">
                      <input
                        type="email"
                        value={draft}
                        autoFocus
                        aria-label={`E-mail de ${m.nome}`}
                        onChange={(e) => setDraft(e.target.value)}
                        onKeyDown={(e) => {
                          if (e.key === 'Enter') {
                            e.preventDefault();
                            void saveEmail();
                          }
                        }}
                      />
                      <button type="button" className="btn btn-primary small icon" aria-label="Salvar e-mail" disabled={savingEmail} onClick={() => void saveEmail()}>
                        <Check size={15} aria-hidden="true" />
                      </button>
                      <button type="button" className="btn btn-ghost small icon" aria-label="Cancelar" onClick={() => setEditing(null)}>
                        <X size={15} aria-hidden="true" />
                      </button>
                    </div>
                  ) : (
                    <button type="button" className="access-email-button" onClick={() => startEditing(m)}>
                      <Mail size={15} aria-hidden="true" />
                      <span>{m.email || 'E-mail não cadastrado'}</span>
                      <Pencil size={13} aria-hidden="true" />
                    </button>
                  )}
                </div>
                <button type="button" className="btn btn-ghost small" onClick={() => shortcut(m)}>
                  <KeyRound size={15} aria-hidden="true" /> Redefinir acesso
                </button>
              </li>
            ))}
          </ul>
        )}
        {searched && !searching && members.length === 0 && (
          <div className="empty-state">
            <Search size={28} aria-hidden="true" />
            <h3>Nenhum membro encontrado</h3>
            <p>Tente pesquisar por outro nome ou confira a matrícula.</p>
          </div>
        )}
      </section>

      <section ref={resetPanel} className="panel access-reset">
        <div className="access-reset-text">
          <span className="eyebrow">RECUPERAÇÃO SEGURA</span>
          <h2>Gerar uma senha temporária</h2>
          <p>Confirme a matrícula e a data de nascimento do membro. A senha gerada deve ser entregue diretamente ao usuário.</p>
          <div className="access-note">
            <ShieldCheck size={20} aria-hidden="true" />
            <div>
              <strong>Confirmação obrigatória</strong>
              <span>A data informada precisa coincidir com o cadastro.</span>
            </div>
          </div>
        </div>
        <form className="access-reset-form" onSubmit={(e) => void reset(e)}>
          <label className="field">
            <span>Matrícula do membro</span>
            <input inputMode="numeric" maxLength={10} placeholder="0000000000" value={resetNumber} onChange={(e) => setResetNumber(registrationDigits(e.target.value))} />
          </label>
          <label className="field">
            <span>Data de nascimento</span>
            <input inputMode="numeric" maxLength={10} placeholder="DD/MM/AAAA" value={birthDate} onChange={(e) => setBirthDate(maskBirthDate(e.target.value))} />
          </label>
          <button type="submit" className="btn access-gold" disabled={!canReset(resetNumber, birthDate, resetting)}>
            <KeyRound size={16} aria-hidden="true" /> {resetting ? 'Redefinindo...' : 'Redefinir acesso'}
          </button>
        </form>
        {credentials && (
          <div className="access-credentials">
            <div className="access-credentials-head">
              <CircleCheck size={26} aria-hidden="true" />
              <div>
                <strong>Acesso redefinido</strong>
                <span>Credenciais temporárias de {credentials.usuario}</span>
              </div>
            </div>
            <div className="access-credential-boxes">
              <div>
                <small>Matrícula</small>
                <strong>{credentials.matricula}</strong>
              </div>
              <div>
                <small>Senha temporária</small>
                <strong>{credentials.nova_senha}</strong>
              </div>
            </div>
            <p>Compartilhe estes dados de maneira privada. Oriente o membro a alterar a senha depois de entrar.</p>
            {credentials.aviso && <p className="access-credentials-note">{credentials.aviso}</p>}
            <button type="button" className="btn btn-ghost" onClick={() => void copy()}>
              {copied ? (
                <>
                  <Check size={15} aria-hidden="true" /> Credenciais copiadas
                </>
              ) : (
                <>
                  <ClipboardCopy size={15} aria-hidden="true" /> Copiar credenciais
                </>
              )}
            </button>
          </div>
        )}
      </section>
    </Page>
  );
}
